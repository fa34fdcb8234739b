#include "settings/core/CommandRunner.h"

#include <QProcess>

CommandResult ProcessCommandRunner::run(const Command& command, int timeoutMs)
{
    CommandResult result;
    QProcess process;
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.started = true;
    if (!command.input.isEmpty())
        process.write(command.input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(-1);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void RecordingCommandRunner::script(const Command& command, const CommandResult& result)
{
    m_script.append({command, result});
}

CommandResult RecordingCommandRunner::run(const Command& command, int)
{
    m_commands.append(command);
    for (const auto& [scripted, result] : m_script) {
        if (scripted == command)
            return result;
    }
    return {};
}

CommandResult exitedWith(int exitCode, const QByteArray& out)
{
    CommandResult result;
    result.started = true;
    result.exitCode = exitCode;
    result.out = out;
    return result;
}
