#pragma once

#include <QTranslator>

// Lumbrel's texts and Qt's own (the folder chooser, the standard buttons) in the user's language,
// and the layout's direction as the translation reads: right to left under Arabic. Made once,
// after QApplication and before the first window, and kept for the program's life.
class QtTranslations final
{
    Q_DISABLE_COPY_MOVE(QtTranslations)

public:
    QtTranslations();
    ~QtTranslations();

    /// The language of Lumbrel's translation in use, empty for the source texts.
    QString language() const { return m_lumbrel.language(); }

private:
    QTranslator m_qt;
    QTranslator m_lumbrel;
};
