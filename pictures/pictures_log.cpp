/*
 * Defines the two picture logging categories; by default only warnings and above pass.
 */
#include "pictures/pictures_log.h"

Q_LOGGING_CATEGORY(lcPicturesPointer, "kv.pictures.pointer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPicturesColour, "kv.pictures.colour", QtWarningMsg)
