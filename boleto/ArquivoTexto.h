// The text form of collection files: records read with whatever byte-order mark the file has (else as
// Windows-1252, what the banks send) and any line end; records written as ASCII lines ended by CR LF
// into a temporary file that is renamed over the target, so a failure never leaves half a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boleto::arquivo {

// The lines of a file's bytes, as UTF-8: a UTF-8 or UTF-16 byte-order mark is honoured, anything
// else is Windows-1252; CR LF, CR and LF end a line, and a last line end starts no further line.
std::vector<std::string> DividirLinhas(std::string_view bytes);

// Whether a regular file (or a link to one) of that name exists.
bool ArquivoExiste(const std::string &caminho);
// The lines of a file, as DividirLinhas; raises rtl::Exception when it cannot be read.
std::vector<std::string> LerLinhas(const std::string &caminho);

// The bytes of the lines, each followed by CR LF; a line that is not ASCII raises.
std::string JuntarLinhas(const std::vector<std::string> &linhas);
// Replaces (or creates) the file with the lines, as rtl::AtomicFile does; raises rtl::Exception, and
// leaves any previous file as it was, when the file cannot be written (also when it is one the user
// may not write).
void GravarLinhas(const std::string &caminho, const std::vector<std::string> &linhas);

} // namespace boleto::arquivo
