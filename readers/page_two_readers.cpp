/*
 * Builds the page-2 actions: one button per books reader, paired with its layout code, and one
 * export callable that finds its layout by such a code.
 */
#include "readers/page_two_readers.h"

#include "readers/books_export.h"
#include "readers/books_readers.h"

namespace hx::readers {

workspace::PageTwoActions invoicePageTwoActions() {
  workspace::PageTwoActions actions;
  for (const BooksReader& b : booksReaders()) {
    // The callable copies the reader pointer, not `b`; the descriptor it points to must outlive
    // the actions.
    workspace::PageOneReader button{
        b.caption, b.reader->route->method.data(),
        [reader = b.reader](table::WorkingSet& ws, ui::Prompter& prompter, import::Variant variant,
                            const ui::ProgressFn& progress, const workspace::PortalLoaded& loaded) {
          ReaderPipeline pipeline(ws, *reader, variant, progress);
          return pipeline.run(prompter, loaded);
        }};
    actions.readers.push_back({std::move(button), b.layoutCode});
  }
  actions.exportBooks = [](table::WorkingSet& ws, ui::Prompter& prompter, char layoutCode,
                           const std::function<void(bool)>& wait, const ui::ProgressFn& progress) {
    // A code without a layout exports nothing and reports nothing.
    if (const BooksExportLayout* layout = exportLayoutFor(layoutCode))
      exportBooks(prompter, ws, *layout, wait, progress);
  };
  return actions;
}

}  // namespace hx::readers
