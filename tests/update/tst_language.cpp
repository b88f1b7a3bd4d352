/*
 * Checks the language dialog against real files: the list of languages in language.ini beside the
 * executable and the choice kept in the preferences file. init() writes the first and deletes the
 * second before each test function, so a test starts with no stored language. The tests press the
 * dialog's own buttons and then look at the signal, the result and what was stored.
 */
#include "AppPaths.h"
#include "LanguageSelectView.h"
#include "PListParser.h"
#include "PListSerializer.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestLanguage : public QObject
{
    Q_OBJECT

private:
    static QComboBox* combo(LanguageSelectView& view) { return view.findChild<QComboBox*>(QStringLiteral("comboBox")); }

private slots:
    void init()
    {
        QFile ini(AppPaths::executableDir() + QStringLiteral("/language.ini"));
        // WriteOnly truncates, so the list is whole again even after the test that deletes it.
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Language]\nEnglish=English\nFrench=Français\nChinese=中文\n"
                  "[AppDefaultURL]\nEnglish=https://www.kelvaro.com/\n");
        ini.close();
        QFile::remove(PListSerializer::PreferencesFile());
    }

    void listsTheLanguagesAndSelectsTheStoredOne()
    {
        // What is stored is the key from the ini, French; the combo box shows its value, Français.
        QVERIFY(PListSerializer::WriteLanguageToPList(QStringLiteral("French")));
        LanguageSelectView view;
        QStringList names;
        for (int i = 0; i < combo(view)->count(); ++i)
            names << combo(view)->itemText(i);
        QCOMPARE(names.size(), 3);
        QVERIFY(names.contains(QStringLiteral("中文")));
        QCOMPARE(combo(view)->currentText(), QStringLiteral("Français"));
    }

    void okStoresTheChoice()
    {
        // This unrelated entry must still be there after OK, so storing the language has to merge
        // into the file.
        QVERIFY(PListSerializer::WriteToPList(QVariantMap{{QStringLiteral("other"), true}}));
        LanguageSelectView view;
        QSignalSpy spy(&view, &LanguageSelectView::LanguageChangeCloseService);
        // The item data holds the ini key, so the lookup uses Chinese although the item reads 中文.
        combo(view)->setCurrentIndex(combo(view)->findData(QStringLiteral("Chinese")));
        view.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(view.result(), int(QDialog::Accepted));
        QCOMPARE(LanguageSelectView::CurrentLanguage(), QStringLiteral("Chinese"));
        QFile file(PListSerializer::PreferencesFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(PListParser::parsePList(&file).toMap().value(QStringLiteral("other")).toBool(), true);
    }

    void cancelStoresNothing()
    {
        LanguageSelectView view;
        QSignalSpy spy(&view, &LanguageSelectView::LanguageChangeCloseService);
        view.findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->click();
        QCOMPARE(spy.count(), 0);
        QVERIFY(LanguageSelectView::CurrentLanguage().isEmpty());
    }

    void withoutTheIniThereIsNothingToChoose()
    {
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/language.ini"));
        LanguageSelectView view;
        QCOMPARE(combo(view)->count(), 0);
        QVERIFY(!view.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->isEnabled());
    }
};

TIDRA_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
