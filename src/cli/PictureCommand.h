#pragma once

#include <QStringList>

// kestrana-cli picture MODEL.trs --svg OUT.svg | --pdf OUT.pdf [--forces] [--colour-by-force]: the truss with
// every joint named, fitted to a US letter page; solved first when the forces or their colours are asked
// for. args start with the command's name. Returns the exit code; EXIT_USAGE when the arguments are wrong,
// for the caller to show the usage.
int PictureCommand(const QStringList& args);
