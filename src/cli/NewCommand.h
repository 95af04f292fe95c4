#pragma once

#include <QStringList>
#include <optional>

// `kestrana-cli new --template KIND ... OUT.trs`: draws a template truss through the editing rules, in the
// default units, and saves it. The arguments follow the command's name; the result is the exit code, none
// for words that make no such command.
std::optional<int> RunNewCommand(const QStringList& args);
