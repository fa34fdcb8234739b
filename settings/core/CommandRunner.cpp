#include "settings/core/CommandRunner.h"

#include "common/FdStream.h"

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Fills a pipe of its own with the whole input and closes its writing end;
// the reading end, or none when the input does not fit. The input so never
// passes through QProcess's buffers, which keep what they held (a password).
orv::UniqueFd pipeHolding(const QByteArray& input)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return orv::UniqueFd();
    orv::UniqueFd readEnd(ends[0]);
    orv::UniqueFd writeEnd(ends[1]);
    if (fcntl(writeEnd.get(), F_GETPIPE_SZ) < input.size())
        fcntl(writeEnd.get(), F_SETPIPE_SZ, static_cast<int>(input.size()));
    fcntl(writeEnd.get(), F_SETFL, O_NONBLOCK);
    if (!orv::writeAllFd(writeEnd.get(), input.constData(), static_cast<std::size_t>(input.size())))
        return orv::UniqueFd();
    return readEnd;
}

} // namespace

CommandResult ProcessCommandRunner::run(const Command& command, int timeoutMs)
{
    CommandResult result;
    // A name goes through the table; an absolute path is taken as it is.
    const QString program =
        command.program.startsWith(QLatin1Char('/')) ? command.program : m_programs.path(command.program);
    if (program.isEmpty())
        return result;
    QProcess process;
    if (isPrivilegeProgram(command.program))
        process.setEnvironment(privilegedProgramEnvironment());
    orv::UniqueFd input;
    if (!command.input.isEmpty()) {
        input = pipeHolding(command.input);
        if (!input)
            return result;
        process.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(input.get()));
    }
    process.start(program, command.arguments);
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.started = true;
    input = orv::UniqueFd();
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
