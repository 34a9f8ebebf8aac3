#pragma once

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tolvane::testing {

// The test helper program (tests/support/league_helper.cpp) run as a child
// process, with a pipe to its standard input and one from its standard
// output. The child is ended and waited for when the object goes.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> arguments)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        arguments.insert(arguments.begin(), TOLVANE_LEAGUE_HELPER);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input_ = toChild[1];
        output_ = fromChild[0];
    }
    ~ChildProcess()
    {
        closeInput();
        if (output_ >= 0)
            ::close(output_);
        if (pid_ > 0 && !waited_)
            wait();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // One line of the child's output, without its line end; waits for it.
    std::string readLine()
    {
        std::string line;
        char c;
        while (::read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    void closeInput()
    {
        if (input_ >= 0)
            ::close(input_);
        input_ = -1;
    }

    // Ends the child at once, as a crash or a power cut would.
    void kill()
    {
        if (pid_ > 0 && !waited_)
            ::kill(pid_, SIGKILL);
    }

    // Waits for the child to end; its exit code, or -signal when killed.
    int wait()
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool waited_ = false;
};

} // namespace tolvane::testing
