/*
 * Fills a grid with the entries an erase run has selected, driven by one static table of key, icon
 * file and name. The constructor copies keys and icons into a sorted map; InitGridLayout later
 * walks that map, tests each key against the run's map and hands the matches to SetItem, which
 * gets the name from the table through DisplayText. InitGridLayout starts with Clear, so the panel
 * can be reused from run to run. The run's map is read during the call and its pointer is not
 * kept.
 */
#include "CEraseDataWid.h"
#include "LogCategories.h"

#include "CSkin.h"
#include "ui_CEraseDataWid.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

namespace {
// One table row. The pointers refer to string literals, so rows need no clean-up; text is the
// source string, marked for translation in the table and translated in DisplayText.
struct EraseKey
{
    const char* key;
    const char* icon;
    const char* text;
};

// Every category and app key an erase run can post, with its icon and name.
const EraseKey kEraseKeys[] = {
    {"Bookmark", "erase_scan_bookmark.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Bookmark")},
    {"Calendar&Reminder", "erase_scan_calendar_no_data.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Calendar, Reminder")},
    {"Call History", "erase_scan_call_history.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Call History")},
    {"Chrome", "fragments_chrome_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Chrome")},
    {"Contact", "erase_scan_contact.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Contact")},
    {"Facebook", "fragments_facebook_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Facebook")},
    {"Firefox", "fragments_firefox_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Firefox")},
    {"Instagram", "fragments_instagram_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Instagram")},
    {"Kik", "fragments_kik_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Kik")},
    {"KikAttachment", "fragments_kik_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Kik Attachment")},
    {"LINE", "fragments_line_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "LINE")},
    {"Message", "erase_scan_message.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Message")},
    {"Messenger", "fragments_messenger_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Messenger")},
    {"MsgAttach", "erase_scan_message.png", QT_TRANSLATE_NOOP("CEraseDataWid", "MsgAttach")},
    {"Note", "erase_scan_note.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Note")},
    {"NoteAttach", "erase_scan_note.png", QT_TRANSLATE_NOOP("CEraseDataWid", "NoteAttach")},
    {"Photo&Videos", "erase_scan_photo.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Photo & Video")},
    {"SafariCache", "erase_scan_safari.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Safari Cache")},
    {"SafariCookie", "erase_scan_safari.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Safari Cookie")},
    {"SafariHistory", "erase_scan_safari.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Safari History")},
    {"Skype", "fragments_skype_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Skype")},
    {"Snapchat", "fragments_snapchat_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Snapchat")},
    {"Spotify", "fragments_spotify_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Spotify")},
    {"Tango", "fragments_tango_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Tango")},
    {"Telegram", "fragments_telegram_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Telegram")},
    {"Twitter", "fragments_twitter_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Twitter")},
    {"Viber", "fragments_viber_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Viber")},
    {"Voice", "erase_scan_voice.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Voice Memo")},
    {"WeChat", "fragments_wechat_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "WeChat")},
    {"WeChatAttachment", "fragments_wechat_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "WeChat Attachment")},
    {"WhatsApp", "fragments_whatsapp_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "WhatsApp")},
    {"WhatsAppAttach", "fragments_whatsapp_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "Whats AppAttach")},
    {"YouTube", "fragments_youtube_mini.png", QT_TRANSLATE_NOOP("CEraseDataWid", "YouTube")},
};

const int kFragmentModel = 4;
const int kItemsPerRow = 3;

QPixmap SkinImage(const QString& name)
{
    return QPixmap(gSkin.GetImagePath() + name);
}
} // namespace

CEraseDataWid::CEraseDataWid(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CEraseDataWid)
{
    ui->setupUi(this);
    InitView();
    // Needed before the first InitGridLayout, which walks the map filled here and would show no
    // items with an empty one.
    InitMap();
    ui->gridLayout->setHorizontalSpacing(5);
    ui->gridLayout->setVerticalSpacing(5);
}

CEraseDataWid::~CEraseDataWid()
{
    delete ui;
}

void CEraseDataWid::InitView()
{
    ui->label->setWordWrap(true);
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->label_icon->setPixmap(SkinImage(QStringLiteral("tip_erase.png")));
    ui->labelTitle->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
}

// The map sorts by key, so the order of the table rows has no effect on the order on screen. A key
// entered twice would keep the icon of its last row here, while DisplayText takes the name from
// the first.
void CEraseDataWid::InitMap()
{
    for (const EraseKey& entry : kEraseKeys)
        m_mapIcons.insert(QString::fromLatin1(entry.key), QString::fromLatin1(entry.icon));
}

// Compares row by row, case included. The translation is looked up at call time, so the name
// follows the translator installed at that moment.
QString CEraseDataWid::DisplayText(const QString& key)
{
    for (const EraseKey& entry : kEraseKeys) {
        if (key == QLatin1String(entry.key))
            return tr(entry.text);
    }
    return QString();
}

void CEraseDataWid::InitGridLayout(int index, QMap<QString, bool>* map)
{
    Clear();
    setContentsMargins(0, 0, 60, 0);
    ui->labelTitle->setText(index == kFragmentModel ? tr("Erasing the selected app fragments:")
                                                    : tr("Erasing the selected data:"));
    if (!map)
        return;
    int row = 0;
    int column = 0;
    // Example with Bookmark, Chrome, Contact and Viber selected: the first three take columns 0 to
    // 2 of row 0, column reaches 3, the next pass moves to row 1, column 0, and Viber lands there.
    // Unselected keys take no cell, because column grows only after SetItem.
    for (auto it = m_mapIcons.cbegin(); it != m_mapIcons.cend(); ++it) {
        if (column == kItemsPerRow) {
            ++row;
            column = 0;
        }
        // value() with a default reads a key the run did not post as false and adds nothing to the
        // caller's map.
        if (map->value(it.key(), false)) {
            SetItem(it.key(), it.value(), row, column);
            qCDebug(lcCommon) << "CEraseDataWid item" << it.key() << it.value();
            ++column;
        }
    }
}

// Puts one item into four neighbouring grid cells. The labels are children of this panel, and
// Clear deletes them before the grid is filled anew.
void CEraseDataWid::SetItem(QString key, QString icon, int row, int column)
{
    auto* text = new QLabel(DisplayText(key), this);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    text->setObjectName(QStringLiteral("itemText"));

    auto* image = new QLabel(this);
    image->setPixmap(SkinImage(icon));
    image->setFixedSize(24, 24);
    image->setScaledContents(true);

    auto* mark = new QLabel(this);
    mark->setPixmap(SkinImage(QStringLiteral("erase_completed.png")));
    mark->setFixedSize(15, 24);
    mark->setScaledContents(true);

    auto* spacer = new QSpacerItem(30, 35, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Item column 2 starts at grid column 8 and uses 8 to 11, so the items of a row do not
    // overlap.
    const int first = 4 * column;
    ui->gridLayout->addWidget(mark, row, first);
    ui->gridLayout->addWidget(image, row, first + 1);
    ui->gridLayout->addWidget(text, row, first + 2);
    ui->gridLayout->addItem(spacer, row, first + 3);
}

void CEraseDataWid::Clear()
{
    while (QLayoutItem* item = ui->gridLayout->takeAt(0)) {
        // takeAt hands the layout item over, and deleting that item would not delete its label, so
        // the label goes first. For a spacer widget() is null and the delete does nothing. The
        // loop ends when takeAt finds nothing at index 0.
        delete item->widget();
        delete item;
    }
}
