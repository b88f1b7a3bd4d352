/*
 * Supplies one simulated phone as constant JSON text, the same bytes at each call, with no state
 * kept between calls. The text is a single device object without the outer "devices" list, which
 * is the form ScanFixture::playProfile takes: that helper puts the list around it, writes it to a
 * file and resets the simulated driver with the path. Further devices can therefore be joined to
 * it with commas. Tests that rely on its records share this one text, so a changed count, name or
 * time here reaches all of them.
 */
#pragma once

#include <QByteArray>

// A phone with records in every category of both selective features (each
// category holds existing and deleted records), long names and texts, chat
// bubbles on both sides, and every WeChat message kind, sent and received.
// Times are seconds since 2001-01-01.
inline QByteArray richPhoneDevice()
{
    return QByteArrayLiteral(R"json({
  "name": "Maximilian's iPhone with a rather long name",
  "data": {
    "seed": 56,
    "sms": {"items": [
      {"name": "Bartholomew Featherstonehaugh-Wolfeschlegelsteinhausen", "handle": "+15550100001", "messages": [
        {"time": 738800000, "sent": false, "text": "Are we still on for dinner tonight at the restaurant by the harbour, the one with the long terrace?"},
        {"time": 738800300, "sent": true, "text": "Yes! 7:30 at the usual place 🍝 and I will bring the tickets for the concert afterwards"},
        {"time": 738800600, "sent": false, "text": "", "attachments": [{"name": "IMG_0412.JPG", "size": 2310441}]},
        {"time": 738700000, "sent": true, "text": "Delete this, it has my PIN 4821", "deleted": true}]},
      {"name": "王伟", "handle": "+8613812345678", "messages": [
        {"time": 738720000, "sent": false, "text": "明天下午三点开会，别忘了带资料。"},
        {"time": 738600000, "sent": true, "text": "银行卡号发你了", "deleted": true}]}]},
    "whatsapp": {"items": [
      {"name": "Lucía García de la Vega y Montenegro-Sotomayor", "handle": "34600111222@s.whatsapp.net", "messages": [
        {"time": 738810000, "sent": false, "text": "¿Nos vemos mañana en la playa? Llevo la sombrilla grande y algo de comer 🏖️"},
        {"time": 738810060, "sent": true, "text": "¡Claro! A las diez, en el chiringuito de siempre."},
        {"time": 738810200, "sent": false, "text": "", "attachments": [{"name": "beach_with_a_very_long_file_name_2024.jpg", "size": 1840000}]},
        {"time": 738400000, "sent": true, "text": "Olvida lo que te dije ayer", "deleted": true}]}]},
    "viber": {"items": [
      {"name": "Ольга Александровна Петрова-Водкина", "handle": "+380501112233", "messages": [
        {"time": 738760000, "sent": false, "text": "Посылка пришла, спасибо! Всё цело, даже стеклянная ваза."},
        {"time": 738760100, "sent": true, "text": "Рада, что дошла 😊"},
        {"time": 738300000, "sent": false, "text": "Номер карты 4111 1111 1111 1111", "deleted": true}]}]},
    "line": {"items": [
      {"name": "さくら・たかはし・やまもと・いちろう", "handle": "u1a2b3c4d", "messages": [
        {"time": 738770000, "sent": false, "text": "おはよう！今日はいい天気だね ☀️ 公園まで散歩に行かない？"},
        {"time": 738770100, "sent": true, "text": "本当に！散歩に行こう"},
        {"time": 738200000, "sent": true, "text": "秘密のメモ", "deleted": true}]}]},
    "kik": {"items": [
      {"name": "Sam the extraordinarily fluffy cat 🐱", "handle": "sam_the_cat", "messages": [
        {"time": 738790000, "sent": false, "text": "look at this, it is the best picture of the whole week"},
        {"time": 738790030, "sent": false, "text": "", "attachments": [{"name": "cat.jpg", "size": 650000}]},
        {"time": 738790100, "sent": true, "text": "haha so cute 😂"},
        {"time": 738100000, "sent": true, "text": "don't tell anyone", "deleted": true}]}]},
    "wechat": {"items": [
      {"name": "wxid_maximilian_2024", "threads": [
        {"name": "李娜娜（北京朝阳区分公司市场部）", "handle": "wxid_lina88", "messages": [
          {"time": 738820000, "sent": false, "type": 1, "text": "周末一起去爬山吧 ⛰️ 天气预报说周六是晴天，我们可以早上八点出发"},
          {"time": 738820010, "sent": true, "type": 1, "text": "好啊！几点出发？"},
          {"time": 738820020, "sent": false, "type": 34, "text": ""},
          {"time": 738820030, "sent": true, "type": 34, "text": ""},
          {"time": 738820040, "sent": false, "type": 42, "text": ""},
          {"time": 738820050, "sent": true, "type": 42, "text": ""},
          {"time": 738820060, "sent": false, "type": 48, "text": ""},
          {"time": 738820070, "sent": true, "type": 48, "text": ""},
          {"time": 738820080, "sent": false, "type": 50, "text": ""},
          {"time": 738820090, "sent": true, "type": 50, "text": ""},
          {"time": 738820100, "sent": false, "type": 50049, "text": ""},
          {"time": 738820110, "sent": true, "type": 50049, "text": ""},
          {"time": 738820120, "sent": false, "type": 60049, "text": "", "info": " 已收款", "links": [{"title": "¥1,288.00", "desc": "Transfer to Maximilian"}]},
          {"time": 738820130, "sent": true, "type": 60049, "text": "", "links": [{"title": "¥88.00", "desc": "Transfer to 李娜"}]},
          {"time": 738820140, "sent": false, "type": 50350, "text": "Duration 03:12"},
          {"time": 738820150, "sent": true, "type": 50150, "text": "Duration 12:47"},
          {"time": 738820160, "sent": false, "type": 40350, "text": "Duration 00:58"},
          {"time": 738820170, "sent": true, "type": 40150, "text": "Canceled"},
          {"time": 738820180, "sent": false, "type": 47, "text": ""},
          {"time": 738820190, "sent": true, "type": 47, "text": ""},
          {"time": 738000000, "sent": true, "type": 1, "text": "这条消息已删除", "deleted": true}]},
        {"name": "张敏", "handle": "wxid_zhangmin", "messages": [
          {"time": 738800800, "sent": false, "type": 49, "text": "推荐一篇文章", "links": [{"title": "春季旅行攻略：十个不容错过的目的地", "url": "https://example.com/travel"}]},
          {"time": 738800810, "sent": true, "type": 49, "text": "", "links": [{"title": "Weekend reading list", "url": "https://example.com/read"}]},
          {"time": 738800820, "sent": false, "type": 90049, "text": "", "links": [{"title": "Mini program", "extra": "Tap to open"}]},
          {"time": 738800830, "sent": true, "type": 100049, "text": "", "attachments": [{"name": "Quarterly_report_pdf_final_version_2024.pdf", "size": 2400000}]},
          {"time": 738800840, "sent": false, "type": 100049, "text": "", "attachments": [{"name": "minutes.docx", "size": 24000}]},
          {"time": 738800850, "sent": false, "type": 100049, "text": "", "attachments": [{"name": "budget.xls", "size": 88000}]},
          {"time": 738800860, "sent": true, "type": 100049, "text": "", "attachments": [{"name": "slides.ppt", "size": 880000}]},
          {"time": 738800870, "sent": true, "type": 100049, "text": "", "attachments": [{"name": "photos.zip", "size": 8800000}]},
          {"time": 738800880, "sent": false, "type": 3, "text": "", "attachments": [{"name": "mountain.jpg", "size": 1200000}]},
          {"time": 738800890, "sent": true, "type": 3, "text": "", "attachments": [{"name": "summit.jpg", "size": 1300000}]},
          {"time": 738800900, "sent": false, "type": 43, "text": "", "attachments": [{"name": "clip.mp4", "size": 8800000}]},
          {"time": 738700000, "sent": false, "type": 1, "text": "旧的合同草稿", "deleted": true}]}]}]},
    "contacts": {"items": [
      {"first": "Bartholomew", "last": "Featherstonehaugh-Wolfeschlegelsteinhausen", "company": "International Consolidated Shipping and Logistics Ltd", "phones": ["+1 555-010-0001", "+1 555-010-0002"]},
      {"first": "Lucía", "last": "García", "company": "Playa Tours", "phones": ["+34 600 111 222"]},
      {"first": "伟", "last": "王", "phones": ["+86 138 1234 5678"]},
      {"first": "Old", "last": "Landlord of the flat in Kreuzberg", "company": "Hausverwaltung Müller & Söhne GmbH", "phones": ["+49 30 1234 5678 90"], "deleted": true},
      {"first": "Anna-Katharina", "last": "von Hohenzollern-Sigmaringen", "phones": ["+1 555 010 0666"], "deleted": true},
      {"first": "", "last": "Olsen", "phones": [], "deleted": true}]},
    "calls": {"items": [
      {"number": "+15550100001", "time": 738815000, "duration": 125, "type": 2},
      {"number": "+8613812345678", "time": 738700000, "duration": 3725, "type": 1},
      {"number": "+79161234567", "time": 738760000, "duration": 0, "type": 3, "deleted": true},
      {"number": "+15550100666", "time": 738100000, "duration": 61, "type": 1, "deleted": true}]},
    "notes": {"items": [
      {"title": "Shopping list for the long weekend at the lake house", "body": "Milk\nBread\nEggs 🥚\nCharcoal for the barbecue and a lot of other things nobody will remember", "created": 738600000, "modified": 738800000},
      {"title": "Trip ideas", "body": "Lisbon in May\n\ufffc\nTake the tram 28\n", "created": 738500000, "modified": 738790000,
       "attachments": [{"name": "tram.jpg", "size": 1500000}]},
      {"title": "Passwords", "body": "mail: hunter2", "created": 737000000, "modified": 737100000, "deleted": true}]},
    "photos": {"generate": {"count": 24, "days": 4, "videoEvery": 5, "deletedEvery": 3}},
    "calendar": {"items": [
      {"title": "Dentist appointment with Dr. Featherstonehaugh about the wisdom tooth", "location": "Harbour Road 12, second floor, door on the left", "calendar": "Home", "start": 738900000, "end": 738903600},
      {"title": "Team offsite", "location": "Berlin", "calendar": "Work", "start": 739000000, "end": 739172800, "allDay": true},
      {"title": "生日聚会", "location": "上海市浦东新区世纪大道一百号", "calendar": "Home", "start": 738950000, "end": 738960000},
      {"title": "Old appointment at the tax office about last year's return", "location": "Finanzamt Charlottenburg", "calendar": "Home", "start": 737000000, "end": 737003600, "deleted": true},
      {"title": "Reminder without time", "calendar": "Home", "deleted": true}]},
    "bookmarks": {"items": [
      {"title": "News", "url": "https://news.example.com/"},
      {"title": "A very long bookmark title that goes on and on about recipes and travel", "url": "https://food.example.cn/recipes/with/a/very/long/path/that/goes/on", "deleted": true},
      {"title": "Old forum", "url": "https://forum.example.org/", "deleted": true}]},
    "voiceMemos": {"items": [
      {"name": "Lecture notes from the Tuesday seminar on distributed systems", "time": 738600000, "duration": 1800, "size": 28800000},
      {"name": "Private memo recorded in the car on the way home", "time": 737500000, "duration": 40, "size": 640000, "deleted": true},
      {"name": "Song idea 🎸", "time": 737400000, "duration": 95, "size": 1520000, "deleted": true}]},
    "safariHistory": {"items": [
      {"title": "Flights to Lisbon, return, two adults, flexible dates in May", "url": "https://travel.example.com/lisbon/search?adults=2&flex=1&month=5"},
      {"title": "", "url": "https://example.org/untitled"},
      {"title": "Секретный поиск подарка на день рождения", "url": "https://search.example.ru/?q=gift", "deleted": true},
      {"title": "Old search", "url": "https://search.example.com/?q=old", "deleted": true}]},
    "safariCookies": {"items": [
      {"domain": ".a-very-long-domain-name-of-an-advertising-network.example.com", "path": "/tracking/pixel/v2", "name": "session_identifier_for_the_long_running_campaign", "size": 4096, "created": 738600000, "expires": 739600000},
      {"domain": ".example.com", "path": "/", "name": "sid", "size": 64, "created": 738600000, "expires": 739600000}]},
    "safariCache": {"items": [
      {"site": "cdn.a-very-long-content-delivery-network-name.example.net", "files": [{"name": "bundle.with.a.rather.long.name.min.js", "size": 204800}, {"name": "style.css", "size": 20480}]},
      {"site": "example.org", "files": [{"name": "logo.png", "size": 4096}]}]}
  }
})json");
}
