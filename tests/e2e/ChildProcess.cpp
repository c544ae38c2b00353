/*
 * Starts each requested program in a forked child that leads its own process group, with its
 * standard streams redirected, its own environment and working directory, and optionally a drop to
 * the nobody user and an address-space limit. RunAll keeps up to `parallel` children going and
 * polls them with a non-blocking wait4. It kills a child's whole group once its deadline passes
 * and marks it timed out. Each outcome lands at its request's index, with the child's stderr read
 * back from the file it wrote. Run is RunAll with a single request.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string ReadWhole(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Returns the child's pid to the parent, or fork's negative result if fork failed; the child never
// returns, it becomes the program or exits with a code from 120 to 127.
pid_t Start(const ChildRequest &request)
{
    // Everything the child needs is prepared before fork.
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    for (const std::string &extra : request.environment) {
        // The name keeps its '=' so that NAME does not also drop NAMEX; the inherited entry is
        // removed and the request's one appended, so the request's value wins. An entry without
        // '=' gets an empty name, which every entry starts with.
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(env, [&](const std::string &e) { return e.rfind(name, 0) == 0; });
        env.push_back(extra);
    }
    // envp and argv point into the buffers of env and words, so neither vector may change from
    // here on.
    std::vector<char *> envp;
    for (std::string &e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string program = request.program.string();
    std::vector<std::string> words = request.arguments;
    std::vector<char *> argv = {program.data()};
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // Looked up in the parent; 65534 is used when the passwd database has no "nobody".
    uid_t nobodyUid = 65534;
    gid_t nobodyGid = 65534;
    if (const passwd *nobody = getpwnam("nobody")) {
        nobodyUid = nobody->pw_uid;
        nobodyGid = nobody->pw_gid;
    }
    const std::string errPath = request.stderrFile.string();
    const std::string outPath = request.stdoutFile.empty() ? "/dev/null" : request.stdoutFile.string();
    const std::string dir = request.workDir.string();

    const pid_t pid = fork();
    if (pid != 0) {
        if (pid > 0) {
            setpgid(pid, pid); // whichever of the two runs first
        }
        return pid;
    }
    setpgid(0, 0);
    // Each failed step has its own exit code: 120 opening or redirecting the files, 121 chdir, 122
    // dropping to nobody, 123 the limit, 127 execve; stdin reads /dev/null.
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nul = open("/dev/null", O_RDWR);
    const int outFile = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || nul < 0 || outFile < 0 || dup2(err, 2) < 0 || dup2(outFile, 1) < 0 ||
        dup2(nul, 0) < 0) {
        _exit(120);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
        _exit(121);
    }
    // Supplementary groups and the group must go before setuid, since once root is given up they
    // can no longer be changed.
    if (request.asNobody &&
        (setgroups(0, nullptr) != 0 || setgid(nobodyGid) != 0 || setuid(nobodyUid) != 0)) {
        _exit(122);
    }
    // Soft and hard limits are both set, so the program cannot raise it again.
    const rlimit limit{static_cast<rlim_t>(request.addressSpaceLimit),
                       static_cast<rlim_t>(request.addressSpaceLimit)};
    if (request.addressSpaceLimit > 0 && setrlimit(RLIMIT_AS, &limit) != 0) {
        _exit(123);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
}

} // namespace

std::string ChildOutcome::Describe() const
{
    if (timedOut) {
        return "time-out";
    }
    if (exited) {
        return "exit " + std::to_string(exitCode);
    }
    return "signal " + std::to_string(signal);
}

std::vector<ChildOutcome> ChildProcess::RunAll(const std::vector<ChildRequest> &requests,
                                               int parallel)
{
    using Clock = std::chrono::steady_clock;
    struct Running {
        pid_t pid;
        size_t index;
        Clock::time_point deadline;
        bool killed = false;
    };
    std::vector<ChildOutcome> outcomes(requests.size());
    std::vector<Running> running;
    size_t next = 0;
    while (next < requests.size() || !running.empty()) {
        // A `parallel` below 1 still runs one at a time.
        while (next < requests.size() && static_cast<int>(running.size()) < std::max(1, parallel)) {
            running.push_back({Start(requests[next]), next,
                               Clock::now() + std::chrono::seconds(requests[next].timeoutSeconds)});
            ++next;
        }
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            rusage usage{};
            // wait4 returns 0 while the child still runs; its rusage gives the peak resident size,
            // which Linux reports in kilobytes.
            const pid_t done = wait4(it->pid, &status, WNOHANG, &usage);
            if (done == it->pid) {
                ChildOutcome &outcome = outcomes[it->index];
                outcome.peakResidentKiB = usage.ru_maxrss;
                // A child killed at its deadline is reported as a time-out, not as signal 9, since
                // Describe checks timedOut first.
                outcome.timedOut = it->killed;
                outcome.exited = WIFEXITED(status);
                outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
                outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                outcome.stderrText = ReadWhole(requests[it->index].stderrFile);
                // erase returns the next element, so the loop must not advance it again.
                it = running.erase(it);
                reaped = true;
                continue;
            }
            if (!it->killed && Clock::now() > it->deadline) {
                // The negative pid reaches every process in the group, such as the programs a
                // shell script started.
                kill(-it->pid, SIGKILL); // the child's own process group
                it->killed = true;
            }
            ++it;
        }
        // Only sleeps when no child ended, so a freed slot is refilled at once.
        if (!reaped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return outcomes;
}

ChildOutcome ChildProcess::Run(const ChildRequest &request)
{
    return RunAll({request}, 1).front();
}
