/*
 * Turns reader descriptors into page-1 buttons, each a caption, a method name and a callable that
 * runs the reader. Nothing is read until the callable is called, and each call builds its own
 * pipeline, so runs share no pipeline state.
 */
#include "readers/page_one_readers.h"

#include "readers/portal_readers.h"
#include "workspace/messages.h"

namespace hx::readers {

using workspace::PageOneReader;
using workspace::PageOneReaders;

namespace {

namespace msg = workspace::msg;

PageOneReader button(const char* caption, const ReaderDescriptor& reader) {
  // The callable holds the descriptor by reference, so the descriptor must outlive the button
  // table.
  return {caption, reader.route->method.data(),
          [&reader](table::WorkingSet& ws, ui::Prompter& prompter, import::Variant variant,
                    const ui::ProgressFn& progress, const workspace::PortalLoaded& loaded) {
            ReaderPipeline pipeline(ws, reader, variant, progress);
            return pipeline.run(prompter, loaded);
          }};
}

}  // namespace

PageOneReaders invoicePageOneReaders() {
  return {button(msg::kComputax, computax()),     button(msg::kGeniusSoft, file1()),
          button(msg::kClearTax, cleartax()),     button(msg::kCompuOffice, compuoffice()),
          button(msg::kCompuGst, compugst()),     button(msg::kGstZen, gstzen()),
          button(msg::kComputax2b, computax2b()), button(msg::kSmartGst2b, smartgst2b())};
}

PageOneReaders notePageOneReaders() { return {button(msg::note::kClearTax, cleartax_crdr())}; }

}  // namespace hx::readers
