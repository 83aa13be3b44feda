#pragma once
// Where the working tables live on disk: the folder SQLite picks for a private temporary
// database, so a message about disk space names the folder the user can clear.

#include <string>

namespace hx::table {

// The first of $SQLITE_TMPDIR, $TMPDIR, /var/tmp, /usr/tmp and /tmp that is a folder this
// program may write in; "." when none is.
std::string temporaryFolder();

}  // namespace hx::table
