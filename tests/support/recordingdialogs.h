/*
 * Stands in for the user in tests: a call notes its question and returns `folder` or `answer` at
 * once. Both stay set for later calls and start as nullopt.
 */
#pragma once

#include "core/platform/dialogs.h"

#include <QList>
#include <QStringList>

// Answers every question with what the test set, and keeps what was asked.
class RecordingDialogs final : public Dialogs
{
public:
    std::optional<QString> chooseFolder(const FolderQuestion& question) override
    {
        folderTitles.append(question.title);
        folderConfirms.append(question.confirm);
        folderMessages.append(question.message);
        return folder;
    }
    std::optional<QString> askText(const TextQuestion& question) override
    {
        questions.append(question);
        return answer;
    }

    std::optional<QString> folder;
    std::optional<QString> answer;
    // These three grow together, so one index describes one question.
    QStringList folderTitles;
    QStringList folderConfirms;
    QStringList folderMessages;
    QList<TextQuestion> questions;
};
