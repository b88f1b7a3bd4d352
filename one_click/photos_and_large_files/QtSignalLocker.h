#pragma once

class QObject;

namespace Utils {

// Blocks one object's signals while it lives; unblocks them when it goes
// (it does not restore an earlier blocked state).
class QtSignalLocker
{
public:
    explicit QtSignalLocker(QObject* object);
    ~QtSignalLocker();

    QtSignalLocker(const QtSignalLocker&) = delete;
    QtSignalLocker& operator=(const QtSignalLocker&) = delete;

private:
    QObject* m_pObject;
};

} // namespace Utils
