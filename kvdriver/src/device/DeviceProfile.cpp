/*
 * Reads the JSON profile that describes the simulated devices, or sets up a built-in demo device.
 * load checks and reads the file and passes its bytes to parse, which checks the structure, weighs
 * the generated records and then has readDevice fill one spec per entry. Faults collect in a
 * shared JsonReader. The device list is cleared first and filled only when everything was
 * accepted, so a refused profile leaves it empty.
 */
#include "DeviceProfile.h"

#include "DataModel.h"
#include "JsonReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvsim
{
namespace {
// One day, 86400000 ms, is the upper limit for the durations and delays of a profile.
const qint64 kMaxMs = qint64(24) * 3600 * 1000;
// 16777216 bytes; the limit bounds what load holds in memory.
const qint64 kMaxFileBytes = 16 * 1024 * 1024;
const qint64 kMaxBytes = JsonReader::kMaxBytes;
// Failure codes are kept in 64 bits but must fit an int, which these two limits enforce.
const qint64 kMaxInt = std::numeric_limits<int>::max();
const qint64 kMinInt = std::numeric_limits<int>::min();

// Reads one timing section, with the given defaults standing in for missing keys. For a backup
// with only durationMs 5000 the result is 5000 ms in the default 50 steps. The flag erase allows
// the extra key phase in the failure.
TimingSpec readTiming(JsonReader& reader, const QJsonObject& parent, const QString& parentPath,
                      const QString& key, const TimingSpec& defaults, bool erase)
{
    const QString path = JsonReader::join(parentPath, key);
    const QJsonObject obj = reader.object(parent, parentPath, key);
    reader.checkKeys(obj, path, {QStringLiteral("durationMs"), QStringLiteral("steps"),
                                 QStringLiteral("failure")});
    TimingSpec timing = defaults;
    timing.durationMs = reader.integer(obj, path, QStringLiteral("durationMs"), defaults.durationMs, 0, kMaxMs);
    // At least one step is required, so zero is refused here before it can reach an operation.
    timing.steps = int(reader.integer(obj, path, QStringLiteral("steps"), defaults.steps, 1, 100000));
    const QString failurePath = JsonReader::join(path, QStringLiteral("failure"));
    const QJsonObject failure = reader.object(obj, path, QStringLiteral("failure"));
    // An empty failure object counts the same as none and leaves the default failure alone. Any
    // key in it switches to the values below, where a missing percent means 0 and a missing code
    // -1.
    if (!failure.isEmpty()) {
        QStringList keys{QStringLiteral("percent"), QStringLiteral("code")};
        if (erase)
            keys << QStringLiteral("phase");
        reader.checkKeys(failure, failurePath, keys);
        timing.failure.percent = int(reader.integer(failure, failurePath, QStringLiteral("percent"), 0, 0, 100));
        timing.failure.code = reader.integer(failure, failurePath, QStringLiteral("code"), -1, kMinInt, kMaxInt);
        // The range matches the four erase phases; without the key the failure belongs to phase 1.
        if (erase)
            timing.failure.phase = int(reader.integer(failure, failurePath, QStringLiteral("phase"), 1, 1, 4));
    }
    return timing;
}

// Serves twice: as the whole demo device and as the source of most defaults for keys a profile
// leaves out. A change here therefore also changes profiles that rely on those defaults.
DeviceSpec demoDefaults()
{
    DeviceSpec request;
    request.name = QStringLiteral("Anna's iPhone");
    request.productType = QStringLiteral("iPhone12,1");
    request.deviceKey = QStringLiteral("00008030-001A2C4E3A91802E");
    request.activationState = QStringLiteral("Activated");
    request.totalBytes = Q_INT64_C(63978983424);
    request.systemBytes = Q_INT64_C(11811160064);
    request.usedBytes = Q_INT64_C(27380416512);
    request.arriveAfterMs = 1000;
    request.connectMs = 800;
    request.restartMs = 20000;
    request.lockAfterRestart.ms = 6000;
    // The braces give duration, step count and an empty failure: a backup takes 20000 ms in 50
    // steps.
    request.backup = {20000, 50, {}};
    request.restore = {12000, 25, {}};
    request.eraseAll = {6000, 20, {}};
    request.fill = {30000, 50, {}};
    return request;
}

// Fills one spec from its JSON object. The single reads are not checked one by one; the reader's
// state at the end decides, so the spec may be used only when this returns true.
bool readDevice(JsonReader& reader, const QJsonObject& obj, const QString& path, DeviceSpec* request)
{
    // Every key read below must also be in this list, or a profile that uses it is refused.
    reader.checkKeys(obj, path, {
        QStringLiteral("name"), QStringLiteral("productType"), QStringLiteral("deviceKey"),
        QStringLiteral("activationState"), QStringLiteral("totalBytes"), QStringLiteral("systemBytes"),
        QStringLiteral("usedBytes"), QStringLiteral("arriveAfterMs"), QStringLiteral("removeAfterMs"),
        QStringLiteral("trustAttempts"), QStringLiteral("invalid"), QStringLiteral("invalidCode"),
        QStringLiteral("noScrubkit"), QStringLiteral("findMyiPhone"), QStringLiteral("backupPassword"),
        QStringLiteral("lockAfterRestart"), QStringLiteral("connectMs"), QStringLiteral("restartMs"),
        QStringLiteral("backup"), QStringLiteral("restore"), QStringLiteral("eraseAll"),
        QStringLiteral("fill"), QStringLiteral("data")});
    const DeviceSpec d = demoDefaults();
    request->name = reader.string(obj, path, QStringLiteral("name"), d.name);
    request->productType = reader.string(obj, path, QStringLiteral("productType"), d.productType);
    request->deviceKey = reader.string(obj, path, QStringLiteral("deviceKey"), d.deviceKey);
    request->activationState = reader.string(obj, path, QStringLiteral("activationState"), d.activationState);
    request->totalBytes = reader.integer(obj, path, QStringLiteral("totalBytes"), d.totalBytes, 1, kMaxBytes);
    request->systemBytes = reader.integer(obj, path, QStringLiteral("systemBytes"), d.systemBytes, 0, kMaxBytes);
    request->usedBytes = reader.integer(obj, path, QStringLiteral("usedBytes"), d.usedBytes, 0, kMaxBytes);
    // The default is 0, not the 1000 ms of the demo device, and -1 is accepted as well.
    request->arriveAfterMs = reader.integer(obj, path, QStringLiteral("arriveAfterMs"), 0, -1, kMaxMs);
    request->removeAfterMs = reader.integer(obj, path, QStringLiteral("removeAfterMs"), -1, -1, kMaxMs);
    request->trustAttempts = int(reader.integer(obj, path, QStringLiteral("trustAttempts"), 0, 0, 1000));
    request->invalid = reader.boolean(obj, path, QStringLiteral("invalid"), false);
    request->invalidCode = reader.integer(obj, path, QStringLiteral("invalidCode"), -1, kMinInt, kMaxInt);
    request->noScrubkit = reader.boolean(obj, path, QStringLiteral("noScrubkit"), false);
    request->findMyiPhone = reader.boolean(obj, path, QStringLiteral("findMyiPhone"), false);
    request->backupPassword = reader.string(obj, path, QStringLiteral("backupPassword"), QString());
    const QString lockPath = JsonReader::join(path, QStringLiteral("lockAfterRestart"));
    const QJsonObject lock = reader.object(obj, path, QStringLiteral("lockAfterRestart"));
    reader.checkKeys(lock, lockPath, {QStringLiteral("ms"), QStringLiteral("polls")});
    // A profile without this section gets 0 here; the 6000 ms of the demo do not carry over.
    request->lockAfterRestart.ms = reader.integer(lock, lockPath, QStringLiteral("ms"), 0, 0, kMaxMs);
    request->lockAfterRestart.polls = int(reader.integer(lock, lockPath, QStringLiteral("polls"), 0, 0, 100000));
    request->connectMs = reader.integer(obj, path, QStringLiteral("connectMs"), d.connectMs, 0, kMaxMs);
    request->restartMs = reader.integer(obj, path, QStringLiteral("restartMs"), d.restartMs, 0, kMaxMs);
    request->backup = readTiming(reader, obj, path, QStringLiteral("backup"), d.backup, false);
    request->restore = readTiming(reader, obj, path, QStringLiteral("restore"), d.restore, false);
    request->eraseAll = readTiming(reader, obj, path, QStringLiteral("eraseAll"), d.eraseAll, true);
    request->fill = readTiming(reader, obj, path, QStringLiteral("fill"), d.fill, false);
    request->dataPath = JsonReader::join(path, QStringLiteral("data"));
    // The data section stays JSON, kept with its path. It is only checked here, and no records are
    // built from it yet.
    request->dataSection = obj.value(QStringLiteral("data"));
    DeviceData::check(request->dataSection, reader, request->dataPath);
    // Runs on values with defaults filled in, so a profile can fail by setting one size only:
    // totalBytes 32000000000 is less than the default 11811160064 + 27380416512 = 39191576576. It
    // is skipped after an earlier fault, when the numbers may not be those of the profile.
    if (reader.ok() && request->systemBytes + request->usedBytes > request->totalBytes)
        reader.fail(path, QStringLiteral("systemBytes and usedBytes exceed totalBytes"));
    return reader.ok();
}
} // namespace

bool DeviceProfile::load(const QString& path, QString* error)
{
    // Cleared before the file is opened, so devices of an earlier profile don't survive a failed
    // load.
    devices.clear();
    const auto refuse = [&](const QString& fault) {
        *error = QStringLiteral("device profile \"%1\": %2").arg(path, fault);
        return false;
    };
    // Only a regular file of a bounded size; opening a FIFO never blocks.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // From a successful open on, the QFile owns the descriptor and closes it on every return. Only
    // when that open fails must it be closed by hand.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    }
    struct stat info;
    // The open descriptor is examined, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    // One byte more than allowed is asked for: a file of exactly 16777216 bytes passes, and a
    // larger one shows itself by the extra byte without being read whole.
    const QByteArray json = file.read(kMaxFileBytes + 1);
    if (json.size() > kMaxFileBytes)
        return refuse(QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes));
    QString fault;
    if (!parse(json, &fault)) {
        *error = QStringLiteral("device profile \"%1\": %2").arg(path, fault);
        return false;
    }
    return true;
}

// Works on bytes alone and can be used without load. On failure error says where the fault is and
// devices stays empty.
bool DeviceProfile::parse(const QByteArray& json, QString* error)
{
    devices.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("malformed JSON at offset %1: %2")
                     .arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("the top level must be an object");
        return false;
    }
    // The parser keeps the last of two equal keys; a profile must not hold both.
    const QString duplicate = JsonReader::duplicateKey(json);
    if (!duplicate.isEmpty()) {
        *error = duplicate + QStringLiteral(": duplicate key");
        return false;
    }
    JsonReader reader;
    const QJsonObject root = document.object();
    reader.checkKeys(root, QString(), {QStringLiteral("devices")});
    const QJsonValue list = root.value(QStringLiteral("devices"));
    if (!list.isArray())
        reader.fail(QStringLiteral("devices"), QStringLiteral("expected an array of devices"));
    // For a value that is no array this gives an empty one, so both loops are skipped and the
    // fault above is returned. An empty array is accepted and gives no devices.
    const QJsonArray array = list.toArray();
    // What would be generated is weighed before anything is.
    qint64 generated = 0;
    // Ends at the first device over a limit. An entry that is no object reads as an empty one here
    // and is refused by the next loop.
    for (int i = 0; reader.ok() && i < array.size(); ++i) {
        const QString path = QStringLiteral("devices[%1].data").arg(i);
        const qint64 records = DataModel::generatedRecords(array.at(i).toObject().value(QStringLiteral("data")));
        // The sum runs over all devices, so a profile can be refused although each device stays
        // within its own limit. The path then names the device that crossed it.
        generated += records;
        if (records > JsonReader::kMaxGeneratedPerDevice)
            reader.fail(path, QStringLiteral("more than %1 generated records on the device")
                                  .arg(JsonReader::kMaxGeneratedPerDevice));
        else if (generated > JsonReader::kMaxGeneratedPerProfile)
            reader.fail(path, QStringLiteral("more than %1 generated records in the profile")
                                  .arg(JsonReader::kMaxGeneratedPerProfile));
    }
    // Collected apart from devices, so that a fault in a later entry doesn't leave the earlier
    // ones behind.
    QVector<DeviceSpec> read;
    for (int i = 0; reader.ok() && i < array.size(); ++i) {
        const QString path = QStringLiteral("devices[%1]").arg(i);
        if (!array.at(i).isObject()) {
            reader.fail(path, QStringLiteral("expected an object"));
            break;
        }
        DeviceSpec request;
        // Called before each device's sections are read, as the one reader serves them all.
        reader.startDevice();
        if (readDevice(reader, array.at(i).toObject(), path, &request))
            read.append(request);
    }
    if (!reader.ok()) {
        *error = reader.error();
        return false;
    }
    // The only place where parse fills the list, reached when no fault was found.
    devices = read;
    return true;
}

// Replaces the list with one demo device. Its data is built at once, unlike the devices of a
// profile, which carry their JSON section and its path.
void DeviceProfile::loadDemo()
{
    DeviceSpec request = demoDefaults();
    JsonReader reader;
    request.data = DeviceData::fromJson(DeviceData::demoSection(), reader, QStringLiteral("data"));
    devices = {request};
}
} // namespace kvsim
