#pragma once
// The sections of the monthly GSTR-2A workbook, one function each, so the later-layout and the
// GSTR-2B layouts take over the ones they share and change only what differs.

#include "merge/layout.h"

namespace hx::merge::sections {

Section b2b();
Section b2ba();
Section cdnr();
Section cdnra();
Section isd();
Section isda();
Section tds();
Section tdsa();
Section tcs();
Section impg();
Section impgSez();

// The combined workbook's fields of the invoice and note sections (B2B, CDNR).
std::vector<std::string> b2bOutput();
std::vector<std::string> cdnrOutput();

// The not-found text of every section after B2B and B2BA.
inline constexpr const char* kNotFoundDots = "Files Not Found..................For Month ";

}  // namespace hx::merge::sections
