#pragma once
// The names the merge takes from the platform layers, declared once for the whole folder.

#include "common/dates/dates.h"
#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"

namespace hx::merge {

using dates::Date;
using dates::formatDmy;
using dates::parseDmy;
using sheet::Cell;
using sheet::CellKind;
using sheet::ColumnFormat;
using sheet::columnLetters;
using sheet::displayText;
using sheet::SheetError;
using sheet::SheetRow;
using sheet::Workbook;
using table::CellValue;
using table::Field;
using table::FieldType;
using table::Money;
using table::Row;
using table::SqlValue;
using table::Transaction;
using table::WorkingSet;
using ui::ProgressFn;
namespace mb = ui::mb;

}  // namespace hx::merge
