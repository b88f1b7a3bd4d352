#pragma once

#include <QByteArray>
#include <QString>

// The rule for every file the program reads (settings, lists, style
// sheets): only a regular file of at most a bounded size is read. The kind
// and size are checked before the file is opened for reading, so a FIFO
// never blocks and a link to a device never grows without end.
class BoundedFile
{
public:
    static const qint64 MaxBytes = 4LL * 1024 * 1024;

    enum Kind { Missing, Regular, Refused };
    // What lies at `path` (links followed): nothing, a regular file of at
    // most `maxBytes`, or anything else (a FIFO, device, folder, larger file).
    static Kind Check(const QString& path, qint64 maxBytes = MaxBytes);
    // Whether the path may be read or written through: missing or regular.
    static bool Usable(const QString& path, qint64 maxBytes = MaxBytes) { return Check(path, maxBytes) != Refused; }
    // The whole contents of a regular file of at most `maxBytes`; false
    // (and nothing read) for anything else.
    static bool Read(const QString& path, QByteArray* contents, qint64 maxBytes = MaxBytes);
};
