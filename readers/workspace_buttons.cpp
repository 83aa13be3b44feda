/*
 * Turns the reader descriptors into the button lists of the workspaces. The page-one lists and the
 * page-two readers share button(), which ties a descriptor to a pipeline run; the page-two actions
 * add the layout code and the export.
 */
#include "readers/workspace_buttons.h"

#include <span>

#include "readers/books_export.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"

namespace hx::readers {

using workspace::PageOneReader;
using workspace::PageOneReaders;

namespace {

// The button of one reader: its caption and method name, and its run through the pipeline.
PageOneReader button(const ReaderDescriptor& reader) {
  // The callback refers to the descriptor and the method name points to its characters, so the
  // descriptor lists must outlive the buttons.
  return {reader.caption, reader.route.method.data(),
          [&reader](table::WorkingSet& ws, ui::Prompter& prompter, import::Variant variant,
                    const ui::ProgressFn& progress, const workspace::PortalLoaded& loaded) {
            // Every click gets a pipeline of its own, so no pipeline object is carried over from
            // one run to the next.
            return ReaderPipeline(ws, reader, variant, progress).run(prompter, loaded);
          }};
}

PageOneReaders buttons(std::span<const ReaderDescriptor> readers) {
  PageOneReaders out;
  for (const ReaderDescriptor& r : readers) out.push_back(button(r));
  return out;
}

}  // namespace

PageOneReaders invoicePageOneReaders() { return buttons(invoicePortalReaders()); }

PageOneReaders notePageOneReaders() { return buttons(notePortalReaders()); }

workspace::PageTwoActions invoicePageTwoActions() {
  workspace::PageTwoActions actions;
  for (const ReaderDescriptor& r : booksReaders())
    actions.readers.push_back({button(r), r.layoutCode});
  actions.exportBooks = [](table::WorkingSet& ws, ui::Prompter& prompter, char layoutCode,
                           const std::function<void(bool)>& wait, const ui::ProgressFn& progress) {
    // A layout code without an export layout yields null, and the click then does nothing.
    if (const BooksExportLayout* layout = exportLayoutFor(layoutCode))
      exportBooks(prompter, ws, *layout, wait, progress);
  };
  return actions;
}

}  // namespace hx::readers
