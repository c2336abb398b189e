#pragma once

#include "app/instanceprotocol.h"

#include <QString>
#include <QStringList>

// What the words after `lumbrel` ask for. Parsed before any display is opened, so --help and
// --version work anywhere. Pure: the caller's folder comes in, nothing is read or checked here.
class CommandLine final
{
public:
    enum class Action
    {
        RunInstance, ///< No command: start (or reach) the instance; single-dash words are Qt's options.
        Help,
        Version,
        Send, ///< Hand request() to the running instance.
        Fail, ///< error() says what is wrong, in one line.
    };

    /// The process's working folder, or an empty string when it has none (deleted meanwhile).
    static QString workingFolder();
    static CommandLine parse(const QStringList& arguments, const QString& folder);
    /// The text of --help.
    static QString help();

    Action action() const { return m_action; }
    const InstanceProtocol::Request& request() const { return m_request; }
    /// `add -`: standard input is one more text, after the other texts.
    bool readsStandardInput() const { return m_readsStandardInput; }
    const QString& error() const { return m_error; }

private:
    explicit CommandLine(Action action) : m_action(action) {}
    static CommandLine failure(const QString& error);
    static CommandLine adding(const QStringList& words, const QString& folder);

    Action m_action;
    InstanceProtocol::Request m_request;
    bool m_readsStandardInput = false;
    QString m_error;
};
