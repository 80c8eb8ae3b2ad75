#pragma once

// Opens, checks and reads the document into the text buffer and sets up ViewState; ends the
// process with its message and exit code 1 when that cannot be done.
void load_document();
