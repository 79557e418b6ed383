// The quick-resume summaries' texts on the main menu and save screens:
// the franchise, the first online franchise and the career summary, each
// by a second name. (pipe, cell of the QUICK_RESUME_STATE, the token
// text); a null state or token, or an unknown name, writes nothing.
#pragma once

class KZSTRINGBUFFER;

void GameText_ExpandQuickResumeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
