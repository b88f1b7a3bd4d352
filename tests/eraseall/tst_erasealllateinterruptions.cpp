// Erase All Data interrupted after the restore: during the restart wait and
// the fill (EraseAllInterruptions.h).

#include "EraseAllInterruptions.h"

class TestEraseAllLateInterruptions : public EraseAllInterruptionTest
{
    Q_OBJECT

private slots:
    void interruptedRun_data() { addRows({{"restart wait", Restart}, {"fill", Fill}}); }
    void interruptedRun() { runRow(); }
    void phoneReportsGoneFirst_data() { addGoneFirstRows({{"fill", Fill}}); }
    void phoneReportsGoneFirst() { runRow(true); }
    void questionLeftOpen_data() { addQuestionRows({Fill}); }
    void questionLeftOpen() { runQuestionRow(); }
};

TIDRA_TEST_MAIN(TestEraseAllLateInterruptions)
#include "tst_erasealllateinterruptions.moc"
