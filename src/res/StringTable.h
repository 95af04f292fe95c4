#pragma once

#include <QString>

// The program's string table: prompts of commands ("status text\ntooltip"), window texts and messages.
namespace StringTable {

// The whole entry, or an empty string when the table has none.
QString Load(unsigned id);
// The part of an entry before the first line feed: the status-bar prompt of a command.
QString Prompt(unsigned id);
// The part after the first line feed: the tooltip of a command; empty when the entry has none.
QString Tip(unsigned id);
// Field n (from 0) of the document template string.
QString TemplateField(int n);

} // namespace StringTable

// The objectName that widgets, actions and controls take from their resource id, so tests can find them.
inline QString ResourceName(unsigned id) { return QString::number(id); }
