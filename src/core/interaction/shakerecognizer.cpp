#include "core/interaction/shakerecognizer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kJitter = 2;
constexpr int kFirstSampleTaken = 2;

} // namespace

ShakeRecognizer::Parameters ShakeRecognizer::parametersFor(double sensitivity)
{
    const double s = std::clamp(sensitivity, 0.0, 1.0);
    if (s < 0.25)
        return {6, 22, 1.5};
    if (s < 0.75)
        return {4, 18, 1.0};
    return {3, 14, 0.8};
}

ShakeRecognizer::ShakeRecognizer(Parameters parameters) : m_parameters(parameters) {}

bool ShakeRecognizer::feed(double x, double t)
{
    if (m_lastDir == 0) {
        m_lastX = x;
        m_turnX = x;
        m_lastDir = kFirstSampleTaken;
        return false;
    }
    const double d = x - m_lastX;
    // Jitter: the accepted position stays, so a slow drift counts once it adds up to 2 points.
    if (std::abs(d) < kJitter)
        return false;
    const int direction = d > 0 ? 1 : -1;
    if (m_lastDir == direction || m_lastDir == kFirstSampleTaken) {
        m_lastDir = direction;
        m_lastX = x;
        return false;
    }
    // Reversed: the last accepted position was the turning point of the stroke that just ended.
    if (std::abs(m_lastX - m_turnX) >= m_parameters.minSegment)
        m_reversals.append(t);
    m_turnX = m_lastX;
    m_lastDir = direction;
    m_lastX = x;
    const double window = m_parameters.window;
    m_reversals.removeIf([t, window](double r) { return t - r > window; });
    return m_reversals.size() >= m_parameters.requiredReversals;
}
