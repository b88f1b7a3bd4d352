#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace kvsim
{
// The records of a device's data as the simulation keeps them. Texts are
// UTF-8, times seconds since 2001-01-01 00:00 UTC. Every record has a key,
// unique within one DeviceData and stable across its copies, by which the
// driver objects handed out for it are traced back.

struct FileRec
{
    quint64 key = 0;
    std::string name;
    qint64 size = 0;
};

struct LinkRec
{
    quint64 key = 0;
    std::string title;
    std::string url;
    std::string desc;                   // WeChat: description of a link or transfer
    std::string extra;                  // WeChat: extra line of an app message
};

struct MessageRec
{
    quint64 key = 0;
    qint64 time = 0;
    bool sent = false;
    std::string text;
    bool deleted = false;
    int type = 0;                       // app specific; WeChat: its message type
    std::vector<FileRec> attachments;   // none or one, except for text messages
    std::vector<LinkRec> links;         // WeChat link messages
    std::string emoji;                  // WeChat: web address of an emoji picture
    std::string info;                   // WeChat: transfer note
};

struct ThreadRec
{
    quint64 key = 0;
    std::string name;
    std::string handle;                 // phone numbers or user id
    std::string avatar;                 // WeChat: web address of the avatar
    bool deleted = false;
    std::vector<MessageRec> messages;
};

struct AccountRec
{
    quint64 key = 0;
    std::string name;
    std::vector<ThreadRec> threads;
};

struct ContactRec
{
    quint64 key = 0;
    std::string first;
    std::string last;
    std::string company;
    std::vector<std::string> phones;
    bool deleted = false;
};

struct CallRec
{
    quint64 key = 0;
    std::string number;
    qint64 time = 0;
    int duration = 0;
    int type = 0;                       // 1 incoming, 2 outgoing, 3 missed
    bool deleted = false;
};

struct NoteRec
{
    quint64 key = 0;
    std::string title;
    std::string body;                   // U+FFFC marks each attachment
    qint64 created = 0;
    qint64 modified = 0;
    bool deleted = false;
    std::vector<FileRec> attachments;
};

struct PhotoRec
{
    quint64 key = 0;
    std::string name;
    qint64 time = 0;
    qint64 size = 0;
    bool video = false;
    bool deleted = false;
    bool compressed = false;
};

struct EventRec
{
    quint64 key = 0;
    std::string title;
    std::string location;
    std::string calendar;
    qint64 start = 0;
    qint64 end = 0;
    bool allDay = false;
    bool deleted = false;
};

struct PageRec
{
    quint64 key = 0;
    std::string title;
    std::string url;
    bool deleted = false;
};

struct MemoRec
{
    quint64 key = 0;
    std::string name;
    qint64 time = 0;
    qint64 duration = 0;
    qint64 size = 0;
    bool deleted = false;
};

struct CookieRec
{
    quint64 key = 0;
    std::string domain;
    std::string path;
    std::string name;
    int size = 0;
    double created = 0;
    double expires = 0;
};

struct CacheRec
{
    quint64 key = 0;
    std::string site;
    std::vector<FileRec> files;
};

// A file of the device found by a one-click scan.
struct DeviceFileRec
{
    quint64 key = 0;
    std::string path;                   // path on the device
    qint64 size = 0;
    qint64 time = 0;
};

struct AppRec
{
    quint64 key = 0;
    std::string id;
    std::string name;
    std::string version;
    qint64 appSize = 0;
    qint64 dataSize = 0;
};
} // namespace kvsim
