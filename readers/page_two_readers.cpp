#include "readers/page_two_readers.h"

#include "readers/books_export.h"
#include "readers/books_readers.h"

namespace hx::readers {

PageTwoActions invoicePageTwoActions() {
  PageTwoActions actions;
  for (const BooksReader& b : booksReaders()) {
    PageOneReader button{
        b.caption, b.reader->route->method.data(),
        [reader = b.reader](WorkingSet& ws, Prompter& prompter, Variant variant,
                            const ProgressFn& progress, const PortalLoaded& loaded) {
          ReaderPipeline pipeline(ws, *reader, variant, progress);
          return pipeline.run(prompter, loaded);
        }};
    actions.readers.push_back({std::move(button), b.layoutCode});
  }
  actions.exportBooks = [](WorkingSet& ws, Prompter& prompter, char layoutCode,
                           const std::function<void(bool)>& wait, const ProgressFn& progress) {
    if (const BooksExportLayout* layout = exportLayoutFor(layoutCode))
      exportBooks(prompter, ws, *layout, wait, progress);
  };
  return actions;
}

}  // namespace hx::readers
