// The converter's own name and version.
#pragma once

namespace kavelo_report {

inline constexpr char kConverterName[] = "KaveloXmlReport";
inline constexpr char kConverterVersion[] = "1.0.0";

}  // namespace kavelo_report
