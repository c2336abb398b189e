#pragma once

#include "core/drawer/foldersource.h"

#include <QList>

#include <algorithm>
#include <utility>

// A source that answers when the test says so, as a share that may stop answering; with `autoAnswer`
// it reads at once, as a quick disk would, reporting `remote` and `watched` as told.
class HeldFolderSource final : public FolderSource
{
public:
    void read(const QString& path, bool list) override
    {
        asked.append({path, list});
        if (autoAnswer)
            answerNext();
    }
    void answerNext()
    {
        const auto [path, list] = asked.at(answeredCount++);
        FolderReading reading = FolderReader().read(path, list);
        reading.remote = remote;
        reading.watched = watched;
        Q_EMIT answered(reading);
    }
    qsizetype listings() const
    {
        return std::count_if(asked.begin(), asked.end(), [](const auto& ask) { return ask.second; });
    }

    QList<std::pair<QString, bool>> asked;
    qsizetype answeredCount = 0;
    bool autoAnswer = false;
    bool remote = false;
    bool watched = false;
};
