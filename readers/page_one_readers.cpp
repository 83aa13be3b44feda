#include "readers/page_one_readers.h"

#include "readers/portal_readers.h"
#include "workspace/messages.h"

namespace hx::readers {
namespace {

workspace::PageOneReader button(const char* caption, const ReaderDescriptor& reader) {
  return {caption, reader.route->method.data(),
          [&reader](table::WorkingSet& ws, ui::Prompter& prompter, import::Variant variant,
                    const ui::ProgressFn& progress, const workspace::PortalLoaded& loaded) {
            ReaderPipeline pipeline(ws, reader, variant, progress);
            return pipeline.run(prompter, loaded);
          }};
}

}  // namespace

workspace::PageOneReaders invoicePageOneReaders() {
  return {button(workspace::msg::kComputax, computax()),
          button(workspace::msg::kGeniusSoft, file1()),
          button(workspace::msg::kClearTax, cleartax()),
          button(workspace::msg::kCompuOffice, compuoffice()),
          button(workspace::msg::kCompuGst, compugst()),
          button(workspace::msg::kGstZen, gstzen()),
          button(workspace::msg::kComputax2b, computax2b()),
          button(workspace::msg::kSmartGst2b, smartgst2b())};
}

workspace::PageOneReaders notePageOneReaders() {
  return {button(workspace::msg::note::kClearTax, cleartax_crdr())};
}

}  // namespace hx::readers
