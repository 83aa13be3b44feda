#pragma once
// One field's bytes in a record and the value they hold.

#include <string>
#include <string_view>

#include "common/dbf/code_page.h"
#include "common/dbf/dbf_field.h"
#include "common/dbf/dbf_row.h"

namespace hx::dbf {

// The value stored in `raw` (exactly the field's width); DbfError on a malformed N or D field.
DbfValue decodeDbfField(const DbfField& field, std::string_view raw, const CodePage& codePage);
// Exactly `field.width` bytes holding `value`; DbfError when the value is of another kind, has
// no place in the code page or does not fit the width.
std::string encodeDbfField(const DbfField& field, const DbfValue& value, const CodePage& codePage);
// The bytes of a blank field of the given native type letter ('C', 'N', 'L', 'D', 'I', ...).
std::string blankDbfField(char nativeType, int width);
// The column kind of a native type letter.
DbfType dbfTypeOf(char nativeType);
// Throws DbfError unless the field can be written: a valid name and a width that suits its kind.
void checkDbfField(const DbfField& field);

}  // namespace hx::dbf
