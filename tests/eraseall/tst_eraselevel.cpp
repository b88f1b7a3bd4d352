// The Level file, its readers, the security level dialog and the level and
// "delete" check of the Erase All Data confirmation page.

#include "AppPaths.h"
#include "EraseAllDataView.h"
#include "EraseShell.h"
#include "LevelFile.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "PageIndexes.h"
#include "SafeLevelSettingDialog.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Stands for "no file" in both directions: putLevelFile() leaves nothing on disk for it, and
// levelFileContent() returns it when the path cannot be opened. An empty file stays distinct, as
// it reads back as an empty array.
const QByteArray kMissing = QByteArrayLiteral("<missing>");

void putLevelFile(const QByteArray& content)
{
    // The path may hold a plain file or the folder that unsavedLevelStillAppliesAndIsReported()
    // leaves behind. The first call removes only a file and the second only a folder, so both are
    // needed for a clean start.
    QFile::remove(LevelFile::Path());
    QDir(LevelFile::Path()).removeRecursively();
    if (content == kMissing)
        return;
    QFile file(LevelFile::Path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray levelFileContent()
{
    QFile file(LevelFile::Path());
    if (!file.open(QIODevice::ReadOnly))
        return kMissing;
    return file.readAll();
}

// Looks for the word as link text, between ">" and "<", so the same word elsewhere in the label
// does not count. Without a match it returns the whole text, which then shows up in the failed
// comparison.
QString linkWord(EraseAllDataView& page)
{
    const QString text = page.findChild<QLabel*>(QStringLiteral("label_level_link"))->text();
    for (const char* word : {"High", "Medium", "Low"}) {
        if (text.contains(QStringLiteral(">%1<").arg(QLatin1String(word))))
            return QLatin1String(word);
    }
    return text;
}

// The radio buttons are numbered like the level in the file: 0 is High, 1 Medium, 2 Low. The
// result is -1 when none is checked.
int checkedRadio(SafeLevelSettingDialog& dialog)
{
    for (int id = 0; id < 3; ++id) {
        if (dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_%1").arg(id))->isChecked())
            return id;
    }
    return -1;
}

// Runs the dialog; the scripted answer picks `level` (or keeps the shown
// one for -1) and clicks `button`.
void answerLevelDialog(int level, const char* button)
{
    // The answer runs later, inside the dialog's exec(), when this function has already returned.
    // It therefore captures by value, and `button` has to be a string that outlives the call, such
    // as a literal.
    ModalGate::enqueue([level, button](QWidget* dialog) -> QVariant {
        if (level >= 0)
            dialog->findChild<QRadioButton*>(QStringLiteral("radioButton_%1").arg(level))->click();
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
        return 0;
    });
}
} // namespace

// Two opposite scales meet here. The file, EraseShell and the dialog count 0 High, 1 Medium, 2
// Low, while the page's m_nSafeLevel and m_nFillTimes count 2 High, 1 Medium, 0 Low. File "0" thus
// gives strength 2. Modal dialogs are answered by queueing the answer before the call that opens
// them.
class TestEraseLevel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ModalGate::clearAnswers();
        // The running level is static and outlives a test, so it goes back to Medium before each
        // one. Tests that expect "nothing changed" compare against this 1.
        EraseShell::SetLevel(1);
        putLevelFile(kMissing);
    }
    // An answer still queued means that a dialog the test expected did not open.
    void cleanup() { QCOMPARE(ModalGate::pendingAnswers(), 0); }

    void confirmationPageReadsTheFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("strength");
        QTest::addColumn<QString>("word");
        QTest::newRow("0 is High") << QByteArray("0") << 2 << "High";
        QTest::newRow("2 is Low") << QByteArray("2") << 0 << "Low";
        QTest::newRow("1 is Medium") << QByteArray("1") << 1 << "Medium";
        QTest::newRow("3 is Medium") << QByteArray("3") << 1 << "Medium";
        QTest::newRow("-1 is Medium") << QByteArray("-1") << 1 << "Medium";
        QTest::newRow("7 is Medium") << QByteArray("7") << 1 << "Medium";
        QTest::newRow("empty counts as 0") << QByteArray("") << 2 << "High";
        QTest::newRow("a word counts as 0") << QByteArray("x") << 2 << "High";
        // The literal is split because "\00" would be read as one octal escape. The explicit
        // length 3 keeps the bytes from the NUL on, which a plain C string would lose.
        QTest::newRow("text after a NUL is ignored") << QByteArray("2\0" "0", 3) << 0 << "Low";
        QTest::newRow("missing is created as Medium") << kMissing << 1 << "Medium";
    }
    void confirmationPageReadsTheFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, strength);
        QFETCH(QString, word);
        putLevelFile(content);
        EraseAllDataView page;
        page.initView();
        QCOMPARE(page.m_nSafeLevel, strength);
        QCOMPARE(page.m_nFillTimes, strength);
        QCOMPARE(linkWord(page), word);
        // Reading leaves an existing file as it is, even with a value out of range such as "7".
        // Only a missing file is created, with the Medium digit.
        if (content == kMissing)
            QCOMPARE(levelFileContent(), QByteArray("1"));
        else
            QCOMPARE(levelFileContent(), content);
    }

    void shownLevelFollowsTheRunningProgram()
    {
        putLevelFile("0");
        EraseAllDataView page;
        page.initView();
        QCOMPARE(linkWord(page), QStringLiteral("High"));
        // Only the level in memory changes; the file still says "0". That the link turns to Low
        // shows that InitShowEventData() follows EraseShell and does not read the file again.
        EraseShell::SetLevel(2);
        page.InitShowEventData();
        QCOMPARE(linkWord(page), QStringLiteral("Low"));
        QCOMPARE(page.m_nFillTimes, 0);
    }

    // The dialog reads more strictly than the confirmation page: anything but the exact digit
    // falls back to Medium. An empty file shows Medium here but counts as High on the page.
    void dialogShowsTheStoredLevel_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("shown");
        QTest::newRow("missing") << kMissing << 1;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("2") << QByteArray("2") << 2;
        QTest::newRow("0 and a line end") << QByteArray("0\n") << 1;
        QTest::newRow("2 and a line end") << QByteArray("2\r\n") << 1;
        QTest::newRow("empty") << QByteArray("") << 1;
        QTest::newRow("a word") << QByteArray("High") << 1;
    }
    void dialogShowsTheStoredLevel()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, shown);
        putLevelFile(content);
        // With the running level set to a different value, the right radio button can only come
        // from the file: for "0" the running level is 2, otherwise it is 0.
        EraseShell::SetLevel(shown == 0 ? 2 : 0); // never what the dialog shows
        SafeLevelSettingDialog dialog;
        QCOMPARE(checkedRadio(dialog), shown);
        QCOMPARE(levelFileContent(), content); // reading creates nothing
    }

    void okWritesOneDigitAndReports_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("High") << 0;
        QTest::newRow("Medium unchanged") << -1;
        QTest::newRow("Low") << 2;
    }
    void okWritesOneDigitAndReports()
    {
        QFETCH(int, level);
        // -1 leaves the selection alone. init() has removed the file, so the dialog opens on
        // Medium and OK has to write 1.
        const int expected = level < 0 ? 1 : level;
        SafeLevelSettingDialog dialog;
        QSignalSpy spy(&dialog, &SafeLevelSettingDialog::onSettingLevel);
        answerLevelDialog(level, "pushButton_ok");
        dialog.exec();
        QCOMPARE(levelFileContent(), QByteArray::number(expected));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
        QCOMPARE(EraseShell::Level(), expected);
    }

    // High is picked before Cancel is clicked, so the test shows that a changed selection is
    // dropped, not merely that an untouched one stays.
    void cancelChangesNothing()
    {
        putLevelFile("1");
        SafeLevelSettingDialog dialog;
        QSignalSpy spy(&dialog, &SafeLevelSettingDialog::onSettingLevel);
        answerLevelDialog(0, "pushButton_cancel");
        dialog.exec();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(levelFileContent(), QByteArray("1"));
        QCOMPARE(EraseShell::Level(), 1);
    }

    void unsavedLevelStillAppliesAndIsReported()
    {
        // A folder where the file should be: it cannot be written.
        QVERIFY(QDir().mkpath(LevelFile::Path()));
        SafeLevelSettingDialog dialog;
        QSignalSpy spy(&dialog, &SafeLevelSettingDialog::onSettingLevel);
        SeenMessageBox seen;
        // The order matters: the first answer goes to the level dialog, and its click on OK opens
        // the message box that takes the second one.
        answerLevelDialog(2, "pushButton_ok");
        answerMessageBox(4, &seen);
        dialog.exec();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        QCOMPARE(EraseShell::Level(), 2);
        QVERIFY(seen.text.contains(QStringLiteral("could not be saved")));
        QVERIFY(QFileInfo(LevelFile::Path()).isDir());
    }

    void levelLinkOpensTheDialog()
    {
        putLevelFile("1");
        EraseAllDataView page;
        page.initView();
        answerLevelDialog(0, "pushButton_ok");
        page.slotSettingEraseLevel();
        QCOMPARE(linkWord(page), QStringLiteral("High"));
        QCOMPARE(page.m_nFillTimes, 2);

        // Low is picked and then cancelled, so the link has to keep the High from the first round.
        answerLevelDialog(2, "pushButton_cancel");
        page.slotSettingEraseLevel();
        QCOMPARE(linkWord(page), QStringLiteral("High"));
    }

    void startupLevel_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("level");
        QTest::newRow("missing keeps the default") << kMissing << 1;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("2") << QByteArray("2") << 2;
        QTest::newRow("5 is Medium") << QByteArray("5") << 1;
        QTest::newRow("not a number is High") << QByteArray("x") << 0;
    }
    void startupLevel()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, level);
        putLevelFile(content);
        // The argument is the level to keep when there is no file. Unlike the confirmation page,
        // this reader does not create the missing file, which the next comparison checks.
        QCOMPARE(LevelFile::StartupLevel(1), level);
        QCOMPARE(levelFileContent(), content);
    }

    // Blanks around the word and its case do not matter, but the rest has to be exactly "delete":
    // a blank inside or a further word is refused.
    void typedWordIsChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("delete") << "delete" << true;
        QTest::newRow("capitals") << "DeLeTe" << true;
        QTest::newRow("blanks around") << "  delete \t" << true;
        QTest::newRow("blank inside") << "de lete" << false;
        QTest::newRow("a further word") << "delete all" << false;
        QTest::newRow("empty") << "" << false;
    }
    void typedWordIsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        EraseAllDataView page;
        page.initView();
        QSignalSpy erase(&page, &EraseAllDataView::onErase);
        auto* edit = page.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        edit->setText(typed);
        SeenMessageBox seen;
        if (passes) {
            // The first call declines, so the typed word stays and no signal is sent. The second
            // one confirms: onErase carries the progress page and the field is emptied, so another
            // run needs the word typed again.
            answerMessageBox(2, &seen); // "Cancel": nothing happens
            page.slotErase();
            QCOMPARE(seen.text, QStringLiteral("This will completely erase all data of your device. Are you sure you want to continue?"));
            QCOMPARE(seen.buttons, 1 | 2);
            QCOMPARE(edit->text(), typed);
            QCOMPARE(erase.count(), 0);

            answerMessageBox(1);
            page.slotErase();
            QCOMPARE(erase.count(), 1);
            QCOMPARE(erase.at(0).at(0).toInt(), EraseAllPages::Progress);
            QVERIFY(edit->text().isEmpty());
        } else {
            // The two ways out of the warning differ: closing it keeps the wrong text for
            // correction, while its button, answered with 4 below, empties the field. Neither
            // starts an erase.
            answerMessageBox(0, &seen); // closed from the title bar: the text stays
            page.slotErase();
            QCOMPARE(seen.text, QStringLiteral("Sorry, the input is not correct. Please type \"delete\" again."));
            QCOMPARE(seen.title, QStringLiteral("Attention"));
            QCOMPARE(edit->text(), typed);

            answerMessageBox(4);
            page.slotErase();
            QVERIFY(edit->text().isEmpty());
            QCOMPARE(erase.count(), 0);
        }
    }

    // A word typed earlier must not still be there on the next visit, or the erase would be one
    // click away.
    void leavingThePageEmptiesTheWord()
    {
        EraseAllDataView page;
        page.initView();
        auto* edit = page.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        edit->setText(QStringLiteral("delete"));
        page.InitHideEventData();
        QVERIFY(edit->text().isEmpty());
    }
};

TIDRA_TEST_MAIN(TestEraseLevel)
#include "tst_eraselevel.moc"
