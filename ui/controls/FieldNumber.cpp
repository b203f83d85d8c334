/*
 * Reads numbers out of line edits: the text becomes UTF-8 and goes to a parser, and the readers
 * differ in how a failure comes out, as an exception, an empty optional or a TNumberReading. The
 * note functions build on the last kind, passing reading, value and limits to NumberNote.
 */
#include "ui/controls/FieldNumber.h"

#include "text/ParseInt32.h"
#include "text/ParseNumber.h"
#include "ui/look/QtText.h"

#include <QLineEdit>

#include <string_view>

namespace {

// A view of Utf8's bytes, valid while Utf8 lives.
std::string_view BytesOf(const QByteArray& Utf8) {
    return {Utf8.constData(), std::size_t(Utf8.size())};
}

} // namespace

std::int32_t FieldInt32(const QLineEdit* Field) {
    // The temporary byte array lives until the full expression ends, so the view stays valid
    // during the call; a view kept in a variable would dangle.
    return ParseInt32(BytesOf(Field->text().toUtf8()));
}

std::optional<std::int32_t> TryFieldInt32(const QLineEdit* Field) {
    std::int32_t Value = 0;
    if (!TryParseInt32(BytesOf(Field->text().toUtf8()), Value))
        return std::nullopt;
    return Value;
}

std::optional<std::int64_t> FieldCount(const QLineEdit* Field) {
    std::int64_t Value = 0;
    if (!ParseNumber(BytesOf(Field->text().toUtf8()), Value) || Value < 0)
        return std::nullopt;
    return Value;
}

TNumberReading ReadFieldInt32(const QLineEdit* Field, std::int32_t& Value) {
    return ReadInt32Text(BytesOf(Field->text().toUtf8()), Value);
}

TNumberReading ReadFieldCount(const QLineEdit* Field, std::int64_t& Value) {
    return ReadCountText(BytesOf(Field->text().toUtf8()), Value);
}

QString Int32FieldNote(const QLineEdit* Field, const TNumberLimits& Limits) {
    std::int32_t Value = 0;
    const TNumberReading Reading = ReadFieldInt32(Field, Value);
    return QStringOf(NumberNote(Reading, Value, Limits));
}

QString CountFieldNote(const QLineEdit* Field, const TNumberLimits& Limits) {
    std::int64_t Value = 0;
    const TNumberReading Reading = ReadFieldCount(Field, Value);
    return QStringOf(NumberNote(Reading, Value, Limits));
}
