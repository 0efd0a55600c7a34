// Where the program itself ends in an updater file: the package begins right
// after it, so the blob sizes the trailer states must fill exactly the bytes
// between that end and the trailer.
#pragma once

#include <QtGlobal>

class QIODevice;

// The end of the ELF executable at the start of `file` (the furthest byte any
// of its headers, segments or sections names, which may lie past the file's
// end when the program was cut short), or -1 when the file does not start
// with a readable 64- or 32-bit ELF header.
qint64 elfProgramEnd(QIODevice &file);
