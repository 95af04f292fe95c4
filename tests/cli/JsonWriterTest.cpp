/*
 * Holds a JSON writer that is driven by successive calls to the exact bytes QJsonDocument gives
 * for the same content in its indented layout. Written passes the calls of a test to a writer on a
 * memory buffer and returns the bytes, while Indented produces the expected text from a
 * QJsonObject. Values that JSON cannot express and a device that takes no data are tested
 * separately.
 */
#include "cli/JsonWriter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>

namespace {

QByteArray Written(const std::function<void(CJsonWriter&)>& write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CJsonWriter json(buffer);
    write(json);
    // Finish comes after the last call and before the bytes are taken; its result tells whether
    // writing succeeded.
    EXPECT_TRUE(json.Finish());
    return buffer.data();
}

QByteArray Indented(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The layout and the numbers are the ones QJsonDocument writes, byte for byte.
TEST(JsonWriter, WritesNumbersAsQJsonDocumentDoes) {
    // 9223372036854775808 is 2^63, one past the largest signed 64-bit integer, with 9.2e18 inside
    // that range and 1e19 outside it. The last two are the smallest and largest positive doubles.
    const double numbers[] = {0.0,
                              -0.0,
                              1.0,
                              -3.0,
                              1e15,
                              -1e15,
                              9.2e18,
                              -9.2e18,
                              9223372036854775808.0,
                              1e19,
                              1e20,
                              123456789.5,
                              0.0001,
                              1e-5,
                              -2.5e-7,
                              1.0 / 3,
                              2e300,
                              -1.75,
                              29000000.0,
                              6.02214076e23,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max()};
    QJsonArray expected;
    for (double d : numbers)
        expected.append(d);
    const QByteArray written = Written([&](CJsonWriter& json) {
        json.BeginObject();
        json.Key("n");
        json.BeginArray();
        for (double d : numbers)
            json.Value(d);
        json.EndArray();
        json.EndObject();
    });
    EXPECT_EQ(written.toStdString(), Indented({{"n", expected}}).toStdString());
}

TEST(JsonWriter, WritesNestingStringsAndLiteralsAsQJsonDocumentDoes) {
    // Mixes characters that have short escapes, control characters that have none, 0x7f just
    // beyond the control range, and a character outside the basic plane, which QString stores as
    // two units.
    const QString odd = QString::fromUtf8("q\"\\/\t\b\f\n\r\x01\x1f\x7f é ∑ 😀");
    // QJsonObject keeps its keys sorted, so the calls below must give theirs in alphabetical order
    // to match.
    const QJsonObject expected{
        {"a", QJsonArray{QJsonObject{{"n", QJsonValue::Null}, {"x", 1.5}}, QJsonObject{}}},
        {"b", QJsonArray{}},
        {"c", QJsonObject{}},
        {"d", QJsonArray{true, false, 7, -12}},
        {"s", odd}};
    const QByteArray written = Written([&](CJsonWriter& json) {
        json.BeginObject();
        json.Key("a");
        json.BeginArray();
        json.BeginObject();
        json.Key("n");
        json.Null();
        json.Key("x");
        json.Value(1.5);
        json.EndObject();
        json.BeginObject();
        json.EndObject();
        json.EndArray();
        json.Key("b");
        json.BeginArray();
        json.EndArray();
        json.Key("c");
        json.BeginObject();
        json.EndObject();
        json.Key("d");
        json.BeginArray();
        json.Value(true);
        json.Value(false);
        json.Value(7);
        json.Value(-12);
        json.EndArray();
        json.Key("s");
        json.Value(odd);
        json.EndObject();
    });
    EXPECT_EQ(written.toStdString(), Indented(expected).toStdString());
}

// JSON has no notation for these values. The expected text is spelled out here, with the indent of
// four spaces and the final newline.
TEST(JsonWriter, InfiniteAndNotANumberAreNull) {
    const QByteArray written = Written([](CJsonWriter& json) {
        json.BeginArray();
        json.Value(std::numeric_limits<double>::infinity());
        json.Value(std::numeric_limits<double>::quiet_NaN());
        json.EndArray();
    });
    EXPECT_EQ(written.toStdString(), "[\n    null,\n    null\n]\n");
}

TEST(JsonWriter, ADeviceThatRefusesIsReported) {
    // The buffer is never opened, so writing to it fails. BeginArray and EndArray are called
    // without looking at a result, and the failure has to show in Finish.
    QBuffer closed;
    CJsonWriter json(closed);
    json.BeginArray();
    json.EndArray();
    EXPECT_FALSE(json.Finish());
}

} // namespace
