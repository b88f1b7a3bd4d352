/*
 * Supplies the built-in phone's data as one constant JSON text. DeviceData::demoSection parses it
 * into a JSON object, which has the form of a profile's "data" section and can go through
 * DeviceData::fromJson like any other. Some categories list their records in "items", some give
 * only a "generate" request, and some do both. The hand-written records bring together several
 * scripts, emoji, deleted entries and empty fields, while the generators add bulk.
 */
#include "DemoData.h"

namespace kvsim
{
// Times are seconds since 2001-01-01 (738892800 is 2024-06-01 00:00 UTC).
QByteArray demoDataJson()
{
    return QByteArrayLiteral(R"json({
  "seed": 20240601,
  "eraseMs": 1500,
  "oneClick": {"itemMs": 60},
  "sms": {
    "items": [
      {"name": "Anna Berg", "handle": "+15550100001", "messages": [
        {"time": 738800000, "sent": false, "text": "Are we still on for dinner tonight?"},
        {"time": 738800300, "sent": true, "text": "Yes! 7:30 at the usual place 🍝"},
        {"time": 738800600, "sent": false, "text": "", "attachments": [{"name": "IMG_0412.JPG", "size": 2310441}]},
        {"time": 738700000, "sent": true, "text": "Delete this, it has my PIN 4821", "deleted": true}]},
      {"name": "Дмитрий Иванов", "handle": "+79161234567", "messages": [
        {"time": 738750000, "sent": false, "text": "Привет! Ты завтра свободен?"},
        {"time": 738750420, "sent": true, "text": "Да, после шести. Созвонимся?"},
        {"time": 738650000, "sent": false, "text": "Старый пароль от Wi-Fi: лето2023", "deleted": true}]},
      {"name": "王伟", "handle": "+8613812345678,+8613900000000", "messages": [
        {"time": 738720000, "sent": false, "text": "明天下午三点开会，别忘了带资料。"},
        {"time": 738720100, "sent": true, "text": "好的，收到 👍"},
        {"time": 738600000, "sent": true, "text": "银行卡号发你了", "deleted": true, "attachments": [{"name": "IMG_0377.PNG", "size": 804112}]}]},
      {"name": "محمد علي", "handle": "+971501234567", "messages": [
        {"time": 738690000, "sent": false, "text": "مرحبا! هل وصلت بالسلامة؟"},
        {"time": 738690200, "sent": true, "text": "نعم، شكرا جزيلا 🙏"}]},
      {"name": "Bank", "handle": "BANK-ALERT", "deleted": true, "messages": [
        {"time": 738500000, "sent": false, "text": "Your code is 551 203. Do not share it.", "deleted": true}]}
    ]
  },
  "whatsapp": {
    "items": [
      {"name": "Lucía García", "handle": "34600111222@s.whatsapp.net", "messages": [
        {"time": 738810000, "sent": false, "text": "¿Nos vemos mañana en la playa? 🏖️"},
        {"time": 738810060, "sent": true, "text": "¡Claro! A las diez."},
        {"time": 738810200, "sent": false, "text": "", "attachments": [{"name": "beach.jpg", "size": 1840000}]},
        {"time": 738400000, "sent": true, "text": "Olvida lo que te dije ayer", "deleted": true}]},
      {"name": "Family 👨‍👩‍👧", "handle": "120363000000@g.us", "messages": [
        {"time": 738780000, "sent": false, "text": "Dinner on Sunday at grandma's"},
        {"time": 738780500, "sent": true, "text": "I'll bring dessert 🍰"}]}
    ],
    "generate": {"threads": 3, "messages": 12, "deletedEvery": 4, "attachmentEvery": 5}
  },
  "viber": {
    "items": [
      {"name": "Ольга Петрова", "handle": "+380501112233", "messages": [
        {"time": 738760000, "sent": false, "text": "Посылка пришла, спасибо!"},
        {"time": 738760100, "sent": true, "text": "Рада, что дошла 😊"},
        {"time": 738300000, "sent": false, "text": "Номер карты 4111 1111 1111 1111", "deleted": true}]},
      {"name": "Pierre Martin", "handle": "+33612345678", "messages": [
        {"time": 738740000, "sent": true, "text": "Ça marche, à tout à l'heure !"},
        {"time": 738740300, "sent": false, "text": "Parfait."}]}
    ]
  },
  "line": {
    "items": [
      {"name": "さくら", "handle": "u1a2b3c4d", "messages": [
        {"time": 738770000, "sent": false, "text": "おはよう！今日はいい天気だね ☀️"},
        {"time": 738770100, "sent": true, "text": "本当に！散歩に行こう"},
        {"time": 738770200, "sent": false, "text": "", "attachments": [{"name": "sakura.jpg", "size": 990000}]},
        {"time": 738200000, "sent": true, "text": "秘密のメモ", "deleted": true}]},
      {"name": "Jonas Weber", "handle": "u9f8e7d6c", "messages": [
        {"time": 738730000, "sent": false, "text": "Bis später 👋"}]}
    ]
  },
  "kik": {
    "items": [
      {"name": "Sam 🐱", "handle": "sam_the_cat", "messages": [
        {"time": 738790000, "sent": false, "text": "look at this"},
        {"time": 738790030, "sent": false, "text": "", "attachments": [{"name": "cat.jpg", "size": 650000}]},
        {"time": 738790100, "sent": true, "text": "haha so cute 😂"},
        {"time": 738100000, "sent": true, "text": "don't tell anyone", "deleted": true}]},
      {"name": "Mark Olsen", "handle": "mark.o", "messages": [
        {"time": 738710000, "sent": true, "text": "Game tonight?"}]}
    ]
  },
  "wechat": {
    "items": [
      {"name": "wxid_anna2024", "threads": [
        {"name": "李娜", "handle": "wxid_lina88", "messages": [
          {"time": 738820000, "sent": false, "type": 1, "text": "周末一起去爬山吧 ⛰️"},
          {"time": 738820100, "sent": true, "type": 1, "text": "好啊！几点出发？"},
          {"time": 738820300, "sent": false, "type": 3, "text": "", "attachments": [{"name": "mountain.jpg", "size": 1200000}]},
          {"time": 738820500, "sent": false, "type": 34, "text": "", "attachments": [{"name": "voice_0001.amr", "size": 24000}]},
          {"time": 738820600, "sent": false, "type": 47, "text": ""},
          {"time": 738820700, "sent": true, "type": 60049, "text": "", "links": [{"title": "¥88.00", "desc": "Transfer to 李娜"}]},
          {"time": 738820800, "sent": false, "type": 50049, "text": ""},
          {"time": 738820900, "sent": false, "type": 48, "text": ""},
          {"time": 738821000, "sent": true, "type": 50350, "text": "Duration 03:12"},
          {"time": 738000000, "sent": true, "type": 1, "text": "这条消息已删除", "deleted": true}]},
        {"name": "张敏", "handle": "wxid_zhangmin", "messages": [
          {"time": 738800800, "sent": false, "type": 49, "text": "推荐一篇文章", "links": [{"title": "春季旅行攻略", "url": "https://example.com/travel"}]},
          {"time": 738800900, "sent": true, "type": 100049, "text": "", "attachments": [{"name": "Report_Q2.PDF", "size": 2400000}]},
          {"time": 738801000, "sent": false, "type": 43, "text": "", "attachments": [{"name": "clip.mp4", "size": 8800000}]}]}
      ]},
      {"name": "wxid_work_anna", "threads": [
        {"name": "项目组", "handle": "2001234@chatroom", "messages": [
          {"time": 738810500, "sent": false, "type": 1, "text": "明天上午十点开会"},
          {"time": 738810600, "sent": true, "type": 1, "text": "收到"},
          {"time": 737900000, "sent": false, "type": 1, "text": "旧的合同草稿", "deleted": true}]}
      ]}
    ]
  },
  "contacts": {
    "items": [
      {"first": "Anna", "last": "Berg", "phones": ["+1 555-010-0001"]},
      {"first": "Дмитрий", "last": "Иванов", "phones": ["+7 916 123-45-67"]},
      {"first": "伟", "last": "王", "phones": ["+86 138 1234 5678"]},
      {"first": "محمد", "last": "علي", "phones": ["+971 50 123 4567"]},
      {"first": "Lucía", "last": "García", "company": "Playa Tours", "phones": ["+34 600 111 222"]},
      {"first": "Pierre", "last": "", "phones": ["+33 6 12 34 56 78"]},
      {"first": "", "last": "Olsen", "phones": ["(555) 010-0099"]},
      {"first": "Old", "last": "Landlord", "phones": ["+1 555 010 0666"], "deleted": true}
    ],
    "generate": {"count": 20, "deletedEvery": 7}
  },
  "calls": {
    "items": [
      {"number": "+15550100001", "time": 738815000, "duration": 125, "type": 2},
      {"number": "+79161234567", "time": 738760000, "duration": 0, "type": 3},
      {"number": "+8613812345678", "time": 738700000, "duration": 3725, "type": 1},
      {"number": "+15550100666", "time": 738100000, "duration": 61, "type": 1, "deleted": true}
    ],
    "generate": {"count": 30, "deletedEvery": 6}
  },
  "notes": {
    "items": [
      {"title": "Shopping", "body": "Milk\nBread\nEggs 🥚", "created": 738600000, "modified": 738800000},
      {"title": "Trip ideas", "body": "Lisbon in May\n\ufffc\nTake the tram 28\n\ufffc\n", "created": 738500000, "modified": 738790000,
       "attachments": [{"name": "tram.jpg", "size": 1500000}, {"name": "map.png", "size": 420000}]},
      {"title": "Рецепт борща", "body": "Свёкла, капуста, картофель…", "created": 738400000, "modified": 738450000},
      {"title": "Passwords", "body": "mail: hunter2", "created": 737000000, "modified": 737100000, "deleted": true}
    ]
  },
  "photos": {
    "items": [
      {"name": "IMG_0001.MOV", "time": 738700000, "size": 734003200, "video": true},
      {"name": "IMG_0002.MOV", "time": 738600000, "size": 1288490188, "video": true}
    ],
    "generate": {"count": 48, "days": 6, "videoEvery": 9, "deletedEvery": 10}
  },
  "calendar": {
    "items": [
      {"title": "Dentist", "location": "Main St 12", "calendar": "Home", "start": 738900000, "end": 738903600},
      {"title": "Team offsite", "location": "Berlin", "calendar": "Work", "start": 739000000, "end": 739172800, "allDay": true},
      {"title": "生日聚会", "location": "上海", "calendar": "Home", "start": 738950000, "end": 738960000},
      {"title": "Reminder without time", "calendar": "Home"},
      {"title": "Old appointment", "calendar": "Home", "start": 737000000, "end": 737003600, "deleted": true}
    ]
  },
  "bookmarks": {
    "items": [
      {"title": "News", "url": "https://news.example.com/"},
      {"title": "Погода", "url": "https://weather.example.ru/"},
      {"title": "菜谱", "url": "https://food.example.cn/"},
      {"title": "Old forum", "url": "https://forum.example.org/", "deleted": true}
    ]
  },
  "voiceMemos": {
    "items": [
      {"name": "Lecture notes", "time": 738600000, "duration": 1800, "size": 28800000},
      {"name": "Song idea 🎸", "time": 738700000, "duration": 95, "size": 1520000},
      {"name": "Private memo", "time": 737500000, "duration": 40, "size": 640000, "deleted": true}
    ]
  },
  "safariHistory": {
    "items": [
      {"title": "Flights to Lisbon", "url": "https://travel.example.com/lisbon"},
      {"title": "", "url": "https://example.org/untitled"},
      {"title": "Секретный поиск", "url": "https://search.example.ru/?q=gift", "deleted": true}
    ],
    "generate": {"count": 10, "deletedEvery": 5}
  },
  "safariCookies": {"generate": {"count": 12}},
  "safariCache": {"generate": {"count": 4}},
  "tempFiles": {"generate": {"count": 14}},
  "userStorage": {"generate": {"count": 6}},
  "photoCaches": {"generate": {"count": 9}},
  "downloadTemp": {"generate": {"count": 4}},
  "crashLogs": {"generate": {"count": 7}},
  "itunesCaches": {"generate": {"count": 3}},
  "largeFiles": {
    "items": [
      {"path": "/var/mobile/Media/DCIM/100APPLE/IMG_0001.MOV", "size": 734003200, "time": 738700000},
      {"path": "/var/mobile/Media/DCIM/100APPLE/IMG_0002.MOV", "size": 1288490188, "time": 738600000},
      {"path": "/var/mobile/Media/Downloads/holiday.mp4", "size": 524288000, "time": 738500000},
      {"path": "/var/mobile/Media/Podcasts/episode-112.mp3", "size": 157286400, "time": 738400000}
    ]
  },
  "apps": {
    "items": [
      {"id": "com.tencent.xin", "name": "微信", "version": "8.0.49", "appSize": 590000000, "dataSize": 2400000000},
      {"id": "net.whatsapp.WhatsApp", "name": "WhatsApp", "version": "24.10.1", "appSize": 210000000, "dataSize": 1300000000},
      {"id": "com.viber", "name": "Viber", "version": "22.4", "appSize": 180000000, "dataSize": 350000000},
      {"id": "jp.naver.line", "name": "LINE", "version": "14.6", "appSize": 300000000, "dataSize": 420000000},
      {"id": "com.kik.chat", "name": "Kik", "version": "15.50", "appSize": 120000000, "dataSize": 90000000},
      {"id": "com.facebook.Facebook", "name": "Facebook", "version": "460.0", "appSize": 380000000, "dataSize": 610000000},
      {"id": "com.burbn.instagram", "name": "Instagram", "version": "330.0", "appSize": 420000000, "dataSize": 880000000},
      {"id": "com.atebits.Tweetie2", "name": "Twitter", "version": "10.40", "appSize": 260000000, "dataSize": 300000000},
      {"id": "com.google.chrome.ios", "name": "Chrome", "version": "125.0", "appSize": 240000000, "dataSize": 150000000},
      {"id": "ph.telegra.Telegraph", "name": "Telegram", "version": "10.12", "appSize": 170000000, "dataSize": 1900000000},
      {"id": "com.example.blockquest", "name": "Block Quest", "version": "2.3", "appSize": 1100000000, "dataSize": 45000000},
      {"id": "com.example.fittrack", "name": "FitTrack", "version": "5.1", "appSize": 95000000, "dataSize": 12000000}
    ]
  }
})json");
}
} // namespace kvsim
