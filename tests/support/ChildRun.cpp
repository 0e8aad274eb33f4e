/*
 * Forks, lets the child write the body's text into a pipe, and has the parent drain that pipe
 * before reaping the child.
 */
#include "ChildRun.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

ChildRun runInChild(const std::function<std::string()>& body) {
    ChildRun run;
    int ends[2];
    if (pipe(ends) != 0) {
        run.report = "no pipe";
        return run;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        run.report = "no fork";
        return run;
    }
    if (child == 0) {
        close(ends[0]);
        const std::string report = body();
        const bool sent = write(ends[1], report.data(), report.size()) == ssize_t(report.size());
        _exit(sent ? 0 : 1);
    }
    // While the parent holds its own write end, read never reports end of file and the loop would
    // hang.
    close(ends[1]);
    char buffer[512];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) run.report.append(buffer, size_t(n));
    close(ends[0]);
    waitpid(child, &run.status, 0);
    run.ran = true;
    return run;
}

}  // namespace testing_support
