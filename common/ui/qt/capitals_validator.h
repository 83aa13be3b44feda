#pragma once
// Letters typed into a box come out as capitals, whatever the keyboard's Caps Lock says.

#include <QValidator>

namespace hx::ui {

class CapitalsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace hx::ui
