#pragma once
namespace nrbf { inline constexpr int kFormatMajorVersion = 1; }
