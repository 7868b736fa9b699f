// The processes running now, from /proc.
#include "support/Processes.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdlib>

#include <dirent.h>

std::vector<ProcessInfo> Processes()
{
    std::vector<ProcessInfo> found;
    DIR* proc = ::opendir("/proc");
    // When /proc cannot be opened, the loop never runs and the result is empty.
    while (const dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = pid_t(std::atol(entry->d_name));
        QFile stat(QString("/proc/%1/stat").arg(pid));
        // Names such as "self" become 0 and are skipped, as is a process that ended after its
        // entry was read.
        if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent group ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        // In "7 (a) b) S 1 7" the outermost parentheses give the name "a) b", and the fields start
        // two characters past the last one, at S.
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (open < 0 || close < open || fields.size() < 3)
            continue;
        ProcessInfo p;
        p.pid = pid;
        p.name = line.mid(open + 1, close - open - 1).toStdString();
        p.state = fields[0].isEmpty() ? '?' : fields[0][0];
        p.parent = pid_t(fields[1].toLong());
        p.group = pid_t(fields[2].toLong());
        found.push_back(p);
    }
    if (proc)
        ::closedir(proc);
    return found;
}

std::vector<pid_t> LiveInGroup(pid_t group)
{
    std::vector<pid_t> live;
    // A zombie still shows its group until it is reaped, so state Z is left out.
    for (const ProcessInfo& p : Processes())
        if (p.group == group && p.state != 'Z')
            live.push_back(p.pid);
    return live;
}
