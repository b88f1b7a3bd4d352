/*
 * Exercises the help menu of MainView and what the window does on its own at start-up: reading
 * entries from the link file, showing or hiding menu items, opening links, checking for updates
 * and opening a page on first start. Tests that depend on a link file or first-start marker put it
 * in place before they build the window, because the results are checked straight after
 * construction. UrlCatcher objects collect the addresses that would be opened, so they have to
 * exist before the click or construction under test. The window sits in m_window, and cleanup
 * hands it to finish after each test.
 */
#include "AfterTimer.h"
#include "AppLanguage.h"
#include "AppPaths.h"
#include "AutoUpdate.h"
#include "Delays.h"
#include "PListSerializer.h"
#include "ShellTestTools.h"
#include "UrlCatcher.h"
#include "libAutoUpdate.h"

#include <QSettings>

#include <QAction>
#include <QMenu>
#include <QUrl>

using namespace ShellTest;

class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linkFileEntries_data();
    void linkFileEntries();
    void unreadableLinkFileKeepsDefaults_data();
    void unreadableLinkFileKeepsDefaults();
    void webAddresses_data();
    void webAddresses();
    void menuEntries_data();
    void menuEntries();
    void linkOpensOnlyWebAddresses_data();
    void linkOpensOnlyWebAddresses();
    void updateCheck_data();
    void updateCheck();
    void updateOfferComparesNumbers_data();
    void updateOfferComparesNumbers();
    void firstStartPageOnce();
    void firstStartMarkerUnreadable_data();
    void firstStartMarkerUnreadable();

private:
    static void writeLinkFile(const QByteArray& content);
    static QByteArray entry(const char* key, const char* flag, const char* url);
    QStringList menuTexts();

    std::unique_ptr<MainView> m_window;
};

// Qt Test runs this before each data row as well as each plain test. Rows that write no link file
// depend on the removal here, since a file left from the row before would decide their menu.
void TestHelpMenu::init()
{
    playNoDevice();
    QFile::remove(AppPaths::executableDir() + QLatin1Char('/') + g_sAppLanguage + QStringLiteral("_URL.xml"));
}

// Runs after tests that never build a window too, such as webAddresses, so finish is then called
// with an empty pointer.
void TestHelpMenu::cleanup()
{
    finish(m_window);
}

// The file is closed when the local QFile goes out of scope, so the content is on disk before the
// caller reads it or builds a window. A failed open marks the test as failed but returns only from
// this helper, and the caller carries on.
void TestHelpMenu::writeLinkFile(const QByteArray& content)
{
    QFile file(AppPaths::executableDir() + QStringLiteral("/Chinese_URL.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Builds one entry with its three children in the order key, flag, url. Starting from a QByteArray
// makes each + a byte concatenation. The arguments go in unescaped, so an ampersand or angle
// bracket in them would make the XML malformed.
QByteArray TestHelpMenu::entry(const char* key, const char* flag, const char* url)
{
    return QByteArray("<childMenu><key>") + key + "</key><flag>" + flag + "</flag><url>" + url + "</url></childMenu>";
}

// Gives the entries in menu order with "-" for a separator, so one list comparison covers text,
// order and grouping. The window must already be built, as both m_window and the found menu are
// used without a null check.
QStringList TestHelpMenu::menuTexts()
{
    QStringList texts;
    for (QAction* action : m_window->findChild<QMenu*>(QStringLiteral("helpMenu"))->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The test presets the flag to 7 and the address to "preset", so a row expecting those two values
// says that the lookup must leave its output arguments alone.
void TestHelpMenu::linkFileEntries_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("url");
    const QByteArray guide = entry("Tutorial", "1", "https://guide.example/");
    QTest::newRow("found") << "<links><menu>" + guide + "</menu></links>" << "Tutorial" << 1 << "https://guide.example/";
    QTest::newRow("missing key keeps values")
        << "<links><menu>" + guide + "</menu></links>" << "ContactUS" << 7 << "preset";
    // The key is matched as a part of the entry's key: "Tutorial" is found inside "TutorialVideo".
    // That entry comes first and wins, giving flag 0, although an exact match follows it in the
    // same menu.
    QTest::newRow("key as substring")
        << "<links><menu>" + entry("TutorialVideo", "0", "https://video.example/") + guide + "</menu></links>"
        << "Tutorial" << 0 << "https://video.example/";
    // The search goes on through further menu elements after a hit, so the second menu replaces
    // flag 1 with 2 and the address with it. Within a single menu the first hit counts, as the row
    // above shows.
    QTest::newRow("later menu wins")
        << "<links><menu>" + guide + "</menu><menu>" + entry("Tutorial", "2", "https://later.example/")
               + "</menu></links>"
        << "Tutorial" << 2 << "https://later.example/";
    // Element names are case sensitive at both levels: the capitalised Menu hides a good entry,
    // and the lower-case childmenu hides one with three children.
    QTest::newRow("other element names skipped")
        << "<links><Menu>" + guide + "</Menu><menu><childmenu><a>Tutorial</a><b>3</b><c>x</c></childmenu></menu></links>"
        << "Tutorial" << 7 << "preset";
    QTest::newRow("wrong child count skipped")
        << "<links><menu><childMenu><a>Tutorial</a><b>3</b></childMenu>" + guide + "</menu></links>" << "Tutorial" << 1
        << "https://guide.example/";
    // Text that is no number turns the flag into 0 instead of leaving the preset 7, and the
    // address is still taken.
    QTest::newRow("flag not a number") << "<links><menu>" + entry("ContactUS", "yes", "https://s.example/")
                                              + "</menu></links>"
                                       << "ContactUS" << 0 << "https://s.example/";
}

void TestHelpMenu::linkFileEntries()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(int, flag);
    QFETCH(QString, url);
    writeLinkFile(file);
    int readFlag = 7;
    QString readUrl = QStringLiteral("preset");
    MainView::ReadXMLGetUrl(key, readFlag, readUrl);
    QCOMPARE(readFlag, flag);
    QCOMPARE(readUrl, url);
}

// A null array means that no file is written, while QByteArray("") is empty but not null and so
// produces a file of zero length. The test tells them apart with isNull.
void TestHelpMenu::unreadableLinkFileKeepsDefaults_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("malformed") << QByteArray("<links><menu><childMenu>");
    QTest::newRow("no root") << QByteArray("just text");
}

void TestHelpMenu::unreadableLinkFileKeepsDefaults()
{
    QFETCH(QByteArray, file);
    if (!file.isNull())
        writeLinkFile(file);
    int flag = 1;
    QString url;
    MainView::ReadXMLGetUrl(QStringLiteral("Tutorial"), flag, url);
    QCOMPARE(flag, 1);
    QVERIFY(url.isEmpty());
    // The same bad file now goes through window construction, where both links must show. A
    // readable file that merely lacks the support entry hides that link, as menuEntries_data
    // expects.
    m_window.reset(new MainView(nullptr));
    QCOMPARE(menuTexts(), QStringList({"User Guide", "Support Center", "-", "Set Security Level", "&About", "&Exit"}));
}

void TestHelpMenu::webAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://www.kelvaro.com/guide" << true;
    QTest::newRow("http") << "http://example.org/a?b=c" << true;
    QTest::newRow("relative path") << "docs/guide.html" << false;
    QTest::newRow("local file with .com") << "file:///home/user/kelvaro.com/run.sh" << false;
    QTest::newRow("absolute path") << "/usr/bin/kelvaro" << false;
    QTest::newRow("other scheme") << "javascript:alert('kelvaro.com')" << false;
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("bare host") << "www.kelvaro.com" << false;
    QTest::newRow("empty") << "" << false;
}

void TestHelpMenu::webAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(MainView::IsURL(text), accepted);
}

// The fixed tail must appear whatever the link file says. Of the flags tried for the two links, 1
// shows an entry while 0 and 2 hide it.
void TestHelpMenu::menuEntries_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    const QStringList fixed = {"-", "Set Security Level", "&About", "&Exit"};
    QTest::newRow("both") << "<l><menu>" + entry("Tutorial", "1", "") + entry("ContactUS", "1", "") + "</menu></l>"
                          << QStringList({"User Guide", "Support Center"}) + fixed;
    QTest::newRow("guide off, no support entry") << "<l><menu>" + entry("Tutorial", "0", "") + "</menu></l>" << fixed;
    QTest::newRow("only support")
        << "<l><menu>" + entry("Tutorial", "0", "") + entry("ContactUS", "1", "") + "</menu></l>"
        << QStringList({"Support Center"}) + fixed;
    QTest::newRow("flag 2 hides") << "<l><menu>" + entry("Tutorial", "2", "") + entry("ContactUS", "1", "")
                                         + "</menu></l>"
                                  << QStringList({"Support Center"}) + fixed;
}

void TestHelpMenu::menuEntries()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    writeLinkFile(file);
    m_window.reset(new MainView(nullptr));
    QCOMPARE(menuTexts(), entries);
}

// Where fromFile is false the click must still open something, namely an https address with a host
// that does not come from the file. The test leaves open which address that is.
void TestHelpMenu::linkOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("web address") << QByteArray("https://guide.example/start") << true;
    QTest::newRow("local script") << QByteArray("file:///tmp/kelvaro.com.sh") << false;
    QTest::newRow("relative path") << QByteArray("guide.html") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestHelpMenu::linkOpensOnlyWebAddresses()
{
    QFETCH(QByteArray, url);
    QFETCH(bool, fromFile);
    writeLinkFile("<l><menu>" + entry("Tutorial", "1", url.constData()) + "</menu></l>");
    m_window.reset(new MainView(nullptr));
    UrlCatcher catcher;
    QMenu* help = m_window->findChild<QMenu*>(QStringLiteral("helpMenu"));
    // Index 0 is the user guide because the file written above gives Tutorial the flag 1; with any
    // flag that hides it, another entry would be triggered.
    help->actions().at(0)->trigger();
    QCOMPARE(catcher.urls.size(), 1);
    const QUrl opened = catcher.urls.first();
    if (fromFile) {
        QCOMPARE(opened, QUrl(QString::fromUtf8(url)));
    } else {
        QCOMPARE(opened.scheme(), QStringLiteral("https"));
        QVERIFY(!opened.host().isEmpty());
    }
}

// Here 0 is the only tried flag that turns the check off. A flag of 2 keeps it on, unlike for the
// menu links, and so does a missing entry or file.
void TestHelpMenu::updateCheck_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("checks");
    QTest::newRow("no link file") << QByteArray() << true;
    QTest::newRow("flag 0") << "<l><menu>" + entry("CheckNewVersion", "0", "") + "</menu></l>" << false;
    QTest::newRow("flag 2") << "<l><menu>" + entry("CheckNewVersion", "2", "") + "</menu></l>" << true;
    QTest::newRow("no entry") << "<l><menu>" + entry("Tutorial", "1", "") + "</menu></l>" << true;
}

void TestHelpMenu::updateCheck()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, checks);
    if (!file.isNull())
        writeLinkFile(file);
    // Nothing listens there: the request fails at once and shows nothing.
    libAutoUpdate::SetServiceBase(QStringLiteral("https://127.0.0.1:9"));
    m_window.reset(new MainView(nullptr));
    if (checks) {
        // The check begins some time after construction, so its child object is polled for and the
        // wait ends as soon as it appears. Absence can be judged only once the whole delay has
        // passed, hence the other branch.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<libAutoUpdate*>(), 20000);
    } else {
        // Past the start-up delay after which the check would have begun.
        AfterTimer checkStart(Delays::scaled(Delays::UpdateCheckStart));
        QVERIFY(checkStart.wait());
        QVERIFY(!m_window->findChild<libAutoUpdate*>());
    }
}

void TestHelpMenu::updateOfferComparesNumbers_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("offers");
    // Replaces the last part of the running version with 10. If that version were 6.2.3, the offer
    // would be 6.2.10, which sorts lower as text but is higher as a number. The row holds while
    // the program's last part is below 10.
    QTest::newRow("later build, more digits") << QString("%1.10").arg(libAutoUpdate::ProgramVersion().section('.', 0, -2)) << true;
    QTest::newRow("next major, two digits") << "10.0" << true;
    QTest::newRow("same") << libAutoUpdate::ProgramVersion() << false;
    QTest::newRow("older, more digits") << "5.10.0.0" << false;
    QTest::newRow("not a version") << "abc" << false;
}

// The update offer opens only for a version that is numerically newer.
void TestHelpMenu::updateOfferComparesNumbers()
{
    QFETCH(QString, offered);
    QFETCH(bool, offers);
    // Nothing listens there: the offer's own request fails at once.
    libAutoUpdate::SetServiceBase(QStringLiteral("https://127.0.0.1:9"));
    m_window.reset(new MainView(nullptr));
    // The slot is called by name, so the verification also fails if no slot takes an int and a
    // QString. The call is direct within one thread, which lets the next line look for the offer
    // at once.
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "SlotCheckUpdate", Q_ARG(int, 0), Q_ARG(QString, offered)));
    QCOMPARE(m_window->findChild<AutoUpdate*>() != nullptr, offers);
}

void TestHelpMenu::firstStartPageOnce()
{
    const QString path = AppPaths::executableDir() + QStringLiteral("/../info.plist");
    // The second key has nothing to do with the first start. It is there to show that resetting
    // FirstEnter from 1 to 0 keeps the other values in the file.
    QVERIFY(PListSerializer::WriteRecordPList(path, QVariantMap({{QStringLiteral("FirstEnter"), QStringLiteral("1")},
                                                                  {QStringLiteral("CFBundleName"), QStringLiteral("tidradesk")}})));
    UrlCatcher catcher;
    m_window.reset(new MainView(nullptr));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().scheme(), QStringLiteral("https"));
    QSettings marker(path, PListSerializer::settingsFormat());
    QCOMPARE(marker.value(QStringLiteral("FirstEnter")).toString(), QStringLiteral("0"));
    QCOMPARE(marker.value(QStringLiteral("CFBundleName")).toString(), QStringLiteral("tidradesk"));

    // The new window is constructed before reset deletes the old one, so the two exist together
    // for a moment. The marker is 0 by now, and the count must stay at 1.
    m_window.reset(new MainView(nullptr));
    QCOMPARE(catcher.urls.size(), 1);
    QFile::remove(path);
}

void TestHelpMenu::firstStartMarkerUnreadable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("malformed") << QByteArray("<plist><dict><key>FirstEnter</key>");
    QTest::newRow("not a dict") << QByteArray("<plist version=\"1.0\"><string>1</string></plist>");
}

void TestHelpMenu::firstStartMarkerUnreadable()
{
    QFETCH(QByteArray, content);
    const QString path = AppPaths::executableDir() + QStringLiteral("/../info.plist");
    // Clears any marker from an earlier run or row first; otherwise the "missing" row would read
    // that one.
    QFile::remove(path);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    UrlCatcher catcher;
    m_window.reset(new MainView(nullptr));
    QVERIFY(catcher.urls.isEmpty());
    QFile::remove(path);
}

TIDRA_TEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
