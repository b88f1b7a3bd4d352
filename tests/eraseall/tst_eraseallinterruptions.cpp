// Erase All Data interrupted before the restart: during the backup, the
// erase phases and the restore (EraseAllInterruptions.h).

#include "EraseAllInterruptions.h"

class TestEraseAllInterruptions : public EraseAllInterruptionTest
{
    Q_OBJECT

private slots:
    void interruptedRun_data() { addRows({{"backup", Backup}, {"erase phases", Phases}, {"restore", Restore}}); }
    void interruptedRun() { runRow(); }
    void phoneReportsGoneFirst_data()
    {
        addGoneFirstRows({{"backup", Backup}, {"erase phases", Phases}, {"restore", Restore}});
    }
    void phoneReportsGoneFirst() { runRow(true); }
    void questionLeftOpen_data() { addQuestionRows({Backup}); }
    void questionLeftOpen() { runQuestionRow(); }
};

TIDRA_TEST_MAIN(TestEraseAllInterruptions)
#include "tst_eraseallinterruptions.moc"
