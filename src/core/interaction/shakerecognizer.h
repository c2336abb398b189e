#pragma once

#include <QList>

// Counts horizontal direction reversals of the pointer within a time window: a shake is enough
// long-enough strokes back and forth, quickly. A value, one per gesture; no platform behind it.
class ShakeRecognizer
{
public:
    struct Parameters
    {
        /// Counted reversals inside the window that make a shake.
        int requiredReversals;
        /// Horizontal points between two turning points for a reversal to count.
        double minSegment;
        /// Seconds a counted reversal stays relevant.
        double window;

        bool operator==(const Parameters&) const = default;
    };

    /// The parameters for a sensitivity setting, clamped to 0…1: below 0.25 the strictest,
    /// from 0.75 the most eager, the middle row in between.
    static Parameters parametersFor(double sensitivity);

    explicit ShakeRecognizer(Parameters parameters);

    /// Takes the pointer's x (points, global space) at time `t` (seconds); true when the gesture is
    /// complete, which happens only at a reversal.
    bool feed(double x, double t);

    const Parameters& parameters() const { return m_parameters; }
    double lastX() const { return m_lastX; }
    double turnX() const { return m_turnX; }
    /// 0 before the first sample, 2 after it until the first movement, else +1 or −1.
    int lastDir() const { return m_lastDir; }
    /// Times of the counted reversals still inside the window, oldest first.
    const QList<double>& reversals() const { return m_reversals; }

private:
    Parameters m_parameters;
    double m_lastX = 0;
    double m_turnX = 0;
    int m_lastDir = 0;
    QList<double> m_reversals;
};
