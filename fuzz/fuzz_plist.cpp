// Feeds arbitrary bytes to the property-list reader; whatever it returns
// must be written and read back to the very same document.

#include "PListParser.h"
#include "PListSerializer.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void silent(QtMsgType, const QMessageLogContext&, const QString&)
{
}

QVariant parse(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return PListParser::parsePList(&buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(silent), true);
    (void)quiet;
    const QVariant value = parse(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    if (!value.isValid())
        return 0;
    const QByteArray written = PListSerializer::toPList(value);
    const QVariant back = parse(written);
    if (!back.isValid() || PListSerializer::toPList(back) != written)
        std::abort();
    return 0;
}
