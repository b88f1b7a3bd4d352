#pragma once

#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace kvsim
{
// Real files on the computer that stand for files of a device: pictures
// and video stills are images that load, other files a few bytes. They lie
// in a temporary folder of the process, removed when the library unloads.
// Pictures of the same look are links to one file.
class LocalFiles
{
public:
    static LocalFiles& instance();

    // The local copy of a device file, made on first use. owner tells apart
    // the devices (their keys repeat); name gives the kind of file.
    std::string copyOf(const QString& owner, quint64 key, const std::string& name, bool video = false);
    // Writes the file a device file is exported as: the local copy's bytes,
    // padded with zeros (sparse) to the device file's size.
    bool exportTo(const QString& owner, quint64 key, const std::string& name, bool video,
                  const QString& target, quint64 size);
    // Re-encodes an image at half its size; false when it is no image.
    static bool shrink(const std::string& path);

    static bool isPicture(const std::string& name);
    static bool isVideo(const std::string& name);

private:
    LocalFiles();
    QString make(const QString& owner, quint64 key, const std::string& name, bool video);
    // The one file of a picture look, written on first use.
    QString lookFile(const QByteArray& format, int hue, bool video);

    QTemporaryDir m_dir;
    std::mutex m_mutex;
    std::map<std::pair<QString, quint64>, std::string> m_paths;
    std::map<QString, QString> m_looks;
    QSet<QString> m_folders;
};
} // namespace kvsim
