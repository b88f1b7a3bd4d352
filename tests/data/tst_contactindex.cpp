/*
 * Tests CContactNumberIndex by comparing its answers with a slow reference that is simple enough
 * to verify by reading. Hand-picked numbers with known answers check the reference and the index
 * together; random address books then check only that the two agree. The removal of separators is
 * tested on its own, since the lookup itself compares numbers as they are stored.
 */
#include "CContactNumberIndex.h"
#include "TestEnvironment.h"

#include <QTest>

#include <random>

// The number index against the plain rule: walk every contact and number in
// order, the first match wins.
namespace {
// Equal numbers match at any length; otherwise the shorter one needs at least 6 characters and
// must occur inside the longer. Stored "234567" thus matches "912345678", while stored "12345"
// does not match "01234567". An empty number matches nothing: it can't equal a non-empty stored
// one and is too short for containment.
bool plainMatch(const QString& number, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    const QString& shorter = stored.length() < number.length() ? stored : number;
    const QString& longer = stored.length() < number.length() ? number : stored;
    return number == stored || (shorter.length() >= 6 && longer.contains(shorter));
}

QString plainName(const QList<CONTACT_INFO>& contacts, const QString& number)
{
    for (const CONTACT_INFO& contact : contacts) {
        for (const QString& stored : contact.obLPhoneNumber) {
            if (plainMatch(number, stored))
                return contact.strName;
        }
    }
    return QString();
}

CONTACT_INFO contact(const QString& name, const QStringList& numbers)
{
    CONTACT_INFO info;
    info.strName = name;
    info.obLPhoneNumber = numbers;
    return info;
}

// The order is part of the test, because the earliest matching contact wins. "15112345" lies
// inside a number of "Long" and also contains the one of "Inner", so swapping those two would
// change the expected name. A new entry can take over matches from those after it.
QList<CONTACT_INFO> trickyContacts()
{
    return {
        contact("Empty", {QString()}),
        contact("Short", {"12345", "911"}),
        contact("Six", {"234567"}),
        contact("Long", {"+4915112345678", "0015112345678"}),
        contact("Twin A", {"07700900123"}),
        contact("Twin B", {"07700900123", "5551234"}),
        contact("Inner", {"151123"}),
        contact("Repeat", {"1212121212"}),
        contact("Blank kept", {"0770 090"}),
        contact("Late short", {"12345678"}),
    };
}
} // namespace

class TestContactIndex : public QObject
{
    Q_OBJECT

private slots:
    void tricky_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("five equal") << "12345" << "Short";
        QTest::newRow("three equal") << "911" << "Short";
        QTest::newRow("five inside longer stored") << "23456" << QString();
        QTest::newRow("five stored inside number, six next") << "01234567" << "Six";
        QTest::newRow("six inside stored") << "345678" << "Long";
        QTest::newRow("six equal") << "234567" << "Six";
        QTest::newRow("stored six inside number") << "99151123" << "Inner";
        QTest::newRow("inside a stored number, holds a later one") << "15112345" << "Long";
        QTest::newRow("same number in two contacts") << "07700900123" << "Twin A";
        QTest::newRow("second number of a later contact") << "5551234" << "Twin B";
        QTest::newRow("longer number holds a stored one") << "+4407700900123" << "Twin A";
        QTest::newRow("stored number longer by one") << "7700900123" << "Twin A";
        QTest::newRow("repeating pieces") << "21212121" << "Repeat";
        QTest::newRow("stored repeat inside a longer number") << "2121212121212" << "Repeat";
        QTest::newRow("stored with a blank, compared as stored") << "0770 090" << "Blank kept";
        QTest::newRow("earlier short stored in number") << "912345678" << "Six";
        QTest::newRow("no contact") << "99999999" << QString();
    }

    void tricky()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);
        const QList<CONTACT_INFO> contacts = trickyContacts();
        // Pins the reference to the expected name first, so a mistake in the plain rule can't pass
        // unnoticed as an agreement between both sides.
        QCOMPARE(plainName(contacts, number), expected);
        QCOMPARE(CContactNumberIndex(contacts).NameOf(number), expected);
    }

    // Numbers over a tiny alphabet, so that equal pieces, containment either
    // way round and lengths around six are common.
    void randomBooksAgreeWithThePlainRule_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("contacts");
        for (int seed : {1, 2, 3})
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed << 60 * seed;
    }

    void randomBooksAgreeWithThePlainRule()
    {
        QFETCH(int, seed);
        QFETCH(int, contacts);
        // The C++ standard fixes the sequence of mt19937 for a given seed, so a failing row
        // produces the same book and the same queries again.
        std::mt19937 random{quint32(seed)};
        auto number = [&random] {
            // Lengths run from 0 to 10, so empty numbers occur and the limit of 6 is crossed often
            // in both directions.
            QString text;
            for (int length = int(random() % 11); length > 0; --length)
                text += QLatin1Char("12+"[random() % 3]);
            return text;
        };
        QList<CONTACT_INFO> book;
        for (int i = 0; i < contacts; ++i) {
            QStringList numbers;
            // Counts down to and including 0, which gives each contact one to three numbers.
            for (int k = int(random() % 3); k >= 0; --k)
                numbers << number();
            // Unique names make a match with the wrong contact visible, even when both contacts
            // hold the same number.
            book << contact(QString("C%1").arg(i), numbers);
        }
        const CContactNumberIndex index(book);
        for (int i = 0; i < 2000; ++i) {
            const QString query = number();
            QCOMPARE(index.NameOf(query), plainName(book, query));
        }
    }

    void bareNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("bare");
        const QString nbsp(QChar(0x00A0));
        // Blanks, hyphens and the no-break space go, while the plus sign and the parentheses stay.
        // A number made up of separators alone ends up empty and so can't match a contact.
        QTest::newRow("separators") << "+1 (555) 010-99" + nbsp + "00" << "+1(555)0109900";
        QTest::newRow("only separators") << " -" + nbsp << QString();
    }

    void bareNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, bare);
        QCOMPARE(CContactNumberIndex::BareNumber(number), bare);
    }
};

TIDRA_TEST_MAIN(TestContactIndex)
#include "tst_contactindex.moc"
