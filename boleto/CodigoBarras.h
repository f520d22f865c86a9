// The bar code of a payment slip: its 44 digits, the digitable line and the interleaved 2 of 5 picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boleto {

// A one-bit picture: every pixel black or white, rows packed eight pixels to a byte (most significant
// bit first). The output layers turn it into their own image types.
class TBitmapMono {
public:
  TBitmapMono() = default;
  TBitmapMono(int largura, int altura); // all white
  int Width() const { return largura_; }
  int Height() const { return altura_; }
  int BytesPorLinha() const { return (largura_ + 7) / 8; }
  bool Pixel(int x, int y) const; // true for black; false outside the picture
  void SetPixel(int x, int y, bool preto);
  const std::vector<uint8_t> &Bits() const { return bits_; }

private:
  int largura_ = 0;
  int altura_ = 0;
  std::vector<uint8_t> bits_;
};

// Narrow ("0") and wide ("1") elements of the code as interleaved 2 of 5 with start and stop
// patterns, or "Erro" when the code holds anything but digits.
std::string CodificarBarras(std::string_view codigo);

class TCobCodBar {
public:
  std::string Codigo;

  // Five fields joined by blanks, the first three with their modulo-10 digits (54 characters).
  // A code that is not 44 digits raises an exception.
  std::string LinhaDigitavel() const;
  // 50 pixels high, 1 pixel per narrow and 3 per wide element, bars black. A code that cannot be
  // drawn gives a picture that shows "Erro" instead of bars.
  TBitmapMono Imagem() const;
};

} // namespace boleto
