#pragma once
// Which portal statement an invoice workspace reconciles against.

namespace hx::import {

enum class Variant { Gstr2a, Gstr2b };

}  // namespace hx::import
