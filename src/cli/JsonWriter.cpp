#include "cli/JsonWriter.h"

#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr size_t kFlushBytes = 1 << 16;
// The most a number, true, false, null or a bracket with its line end takes.
constexpr size_t kValueBytes = 32;
// The most one character of a string takes: a control character as \u00XX.
constexpr size_t kEscapedBytes = 6;
// Whole numbers below 2^53 are written as integers, like QJsonDocument does.
constexpr double kIntegerLimit = 9007199254740992.0;
// A large whole number in fixed notation: its shortest digits and then zeros, as QJsonDocument writes it,
// where to_chars writes every digit exactly.
char* ShortestDigitsPadded(char* text, char* end, double value) {
    char scientific[32];
    const char* e = std::to_chars(scientific, std::end(scientific), value, std::chars_format::scientific).ptr;
    const char* mantissa = scientific;
    char* out = text;
    if (*mantissa == '-')
        *out++ = *mantissa++;
    for (; mantissa != e && *mantissa != 'e'; ++mantissa) {
        if (*mantissa != '.')
            *out++ = *mantissa;
    }
    std::fill(out, end, '0');
    return end;
}

} // namespace

CJsonWriter::CJsonWriter(QIODevice& device) : m_device(device), m_buffer(kFlushBytes) {
    m_pEnd = m_buffer.data();
}

void CJsonWriter::Reserve(size_t n) {
    if (static_cast<size_t>(m_buffer.data() + m_buffer.size() - m_pEnd) >= n)
        return;
    Finish();
    if (n > m_buffer.size()) {
        m_buffer.resize(n);
        m_pEnd = m_buffer.data();
    }
}

void CJsonWriter::Put(std::string_view text) {
    m_pEnd = std::copy(text.begin(), text.end(), m_pEnd);
}

void CJsonWriter::Indent(size_t depth) {
    m_pEnd = std::fill_n(m_pEnd, 4 * depth, ' ');
}

// Every value but the one after a key starts a new line, after a comma when it is not the first. Reserves
// room for the line's start and for what a number, a word or a bracket puts after it.
void CJsonWriter::BeginValue() {
    Reserve(4 * m_counts.size() + kValueBytes);
    if (m_bAfterKey) {
        m_bAfterKey = false;
        return;
    }
    if (m_counts.empty())
        return;
    if (m_counts.back()++ > 0)
        Put(',');
    Put('\n');
    Indent(m_counts.size());
}

void CJsonWriter::Open(char bracket) {
    BeginValue();
    Put(bracket);
    m_counts.push_back(0);
}

void CJsonWriter::Close(char bracket) {
    m_counts.pop_back();
    Reserve(4 * m_counts.size() + 3);
    Put('\n');
    Indent(m_counts.size());
    Put(bracket);
    if (m_counts.empty())
        Put('\n');
}

void CJsonWriter::BeginObject() {
    Open('{');
}
void CJsonWriter::EndObject() {
    Close('}');
}
void CJsonWriter::BeginArray() {
    Open('[');
}
void CJsonWriter::EndArray() {
    Close(']');
}

// Keys are the program's own plain names: nothing in them needs escaping.
void CJsonWriter::Key(std::string_view key) {
    BeginValue();
    Reserve(key.size() + 4);
    Put('"');
    Put(key);
    Put("\": ");
    m_bAfterKey = true;
}

void CJsonWriter::Value(double value) {
    BeginValue();
    if (!std::isfinite(value)) {
        Put("null");
        return;
    }
    char* end = m_pEnd;
    char* const limit = m_pEnd + kValueBytes;
    if (std::trunc(value) == value && std::abs(value) < kIntegerLimit) {
        if (value < 0)
            *end++ = '-';
        end = std::to_chars(end, limit, static_cast<unsigned long long>(std::abs(value))).ptr;
    } else {
        end = std::to_chars(end, limit, value).ptr;
        if (std::find_if(m_pEnd, end, [](char c) { return c == '.' || c == 'e'; }) == end)
            end = ShortestDigitsPadded(m_pEnd, end, value);
    }
    m_pEnd = end;
}

void CJsonWriter::Value(int value) {
    BeginValue();
    m_pEnd = std::to_chars(m_pEnd, m_pEnd + kValueBytes, value).ptr;
}

void CJsonWriter::Value(bool value) {
    BeginValue();
    Put(value ? "true" : "false");
}

void CJsonWriter::Value(QStringView value) {
    BeginValue();
    WriteString(value);
}

void CJsonWriter::Value(std::string_view ascii) {
    BeginValue();
    WriteString(ascii);
}

void CJsonWriter::Null() {
    BeginValue();
    Put("null");
}

void CJsonWriter::PutEscaped(char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\') {
        Put(c);
        return;
    }
    switch (c) {
    case '"':
        Put("\\\"");
        break;
    case '\\':
        Put("\\\\");
        break;
    case '\b':
        Put("\\b");
        break;
    case '\f':
        Put("\\f");
        break;
    case '\n':
        Put("\\n");
        break;
    case '\r':
        Put("\\r");
        break;
    case '\t':
        Put("\\t");
        break;
    default:
        Put("\\u00");
        Put(kHex[c >> 4]);
        Put(kHex[c & 0xF]);
    }
}

void CJsonWriter::WriteString(std::string_view ascii) {
    Reserve(kEscapedBytes * ascii.size() + 2);
    Put('"');
    for (const char c : ascii)
        PutEscaped(c);
    Put('"');
}

// UTF-16 to UTF-8 as it goes; a surrogate without its partner becomes the replacement character. No code
// unit takes more bytes than an escaped control character.
void CJsonWriter::WriteString(QStringView text) {
    Reserve(kEscapedBytes * static_cast<size_t>(text.size()) + 2);
    Put('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        if (u < 0x80) {
            PutEscaped(static_cast<char>(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            u = QChar::surrogateToUcs4(static_cast<char16_t>(u), text[++i].unicode());
        else if (QChar::isSurrogate(u))
            u = QChar::ReplacementCharacter;
        PutUtf8(u);
    }
    Put('"');
}

void CJsonWriter::PutUtf8(char32_t u) {
    if (u < 0x800) {
        Put(static_cast<char>(0xC0 | (u >> 6)));
    } else if (u < 0x10000) {
        Put(static_cast<char>(0xE0 | (u >> 12)));
        Put(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    } else {
        Put(static_cast<char>(0xF0 | (u >> 18)));
        Put(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        Put(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    }
    Put(static_cast<char>(0x80 | (u & 0x3F)));
}

bool CJsonWriter::Finish() {
    const qint64 n = m_pEnd - m_buffer.data();
    if (n > 0 && m_device.write(m_buffer.data(), n) != n)
        m_bFailed = true;
    m_pEnd = m_buffer.data();
    return !m_bFailed;
}
