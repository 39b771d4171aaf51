#pragma once

#include "scriba_export.h"

class QTextCursor;

namespace ScribaUtils
{
// Case conversions of the cursor's selection, or of the word under it when nothing is
// selected. The converted text stays selected.
namespace ConvertText
{
SCRIBA_EXPORT void upperCase(QTextCursor &cursor);
SCRIBA_EXPORT void lowerCase(QTextCursor &cursor);
// Lower case with a capital at the start and after ".", "!" or "?".
SCRIBA_EXPORT void sentenceCase(QTextCursor &cursor);
// Every letter to the other case.
SCRIBA_EXPORT void reverseCase(QTextCursor &cursor);
}
}
