#include "common/sheet/rich_text.h"

namespace hx {

void RichText::clear() {
  text_.clear();
  inRun_ = false;
  inPhonetic_ = false;
}

void RichText::take(const XmlToken& token) {
  switch (token.type) {
    case XmlToken::Type::Start:
      if (token.name == "rPh")
        inPhonetic_ = !token.selfClosing;
      else if (token.name == "t" && !inPhonetic_)
        inRun_ = !token.selfClosing;
      break;
    case XmlToken::Type::End:
      if (token.name == "rPh")
        inPhonetic_ = false;
      else if (token.name == "t")
        inRun_ = false;
      break;
    case XmlToken::Type::Text:
      if (inRun_) appendTokenText(token, text_);
      break;
  }
}

}  // namespace hx
