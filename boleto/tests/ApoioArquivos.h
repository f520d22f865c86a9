// Helpers of the collection-file tests: titles with every field filled, return lines built from
// tables of fields, expected records checked position by position, files in a scratch folder, the
// remittance fixture, and a snapshot of a whole collection to tell that a failed read changed nothing.
#pragma once

#include "boleto/ArquivoTexto.h"
#include "boleto/TCobranca.h"
#include "boleto/tests/Apoio.h"
#include "platform/bde/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace boleto::teste {

// One field of a record: first position (1-based) and its text, whose length is the field's.
struct Campo {
  size_t pos;
  std::string valor;
};

// A record of `tamanho` blanks with the fields placed over them.
inline std::string Registro(size_t tamanho, const std::vector<Campo> &campos) {
  std::string r(tamanho, ' ');
  for (const Campo &c : campos)
    r.replace(c.pos - 1, c.valor.size(), c.valor);
  return r;
}

inline std::string Brancos(size_t n) { return std::string(n, ' '); }
inline std::string Zeros(size_t n) { return std::string(n, '0'); }
// The text followed by blanks up to n characters (ASCII texts only).
inline std::string Esq(std::string v, size_t n) {
  v.resize(n, ' ');
  return v;
}

// Checks a built record against a table of its fields that must cover every position once.
inline void ConferirRegistro(const std::string &registro, size_t tamanho, const std::vector<Campo> &esperado,
                             const std::string &nome) {
  ASSERT_EQ(registro.size(), tamanho) << nome;
  size_t proxima = 1;
  for (const Campo &c : esperado) {
    EXPECT_EQ(c.pos, proxima) << nome << ": the table skips or overlaps at " << c.pos;
    EXPECT_EQ(registro.substr(c.pos - 1, c.valor.size()), c.valor)
        << nome << ", positions " << c.pos << "-" << c.pos + c.valor.size() - 1;
    proxima = c.pos + c.valor.size();
  }
  EXPECT_EQ(proxima, tamanho + 1) << nome << ": the table ends before the record";
}

inline TDate D(int a, int m, int d) { return TDate::FromYMD(a, m, d); }
inline Currency R(int64_t centavos) { return Currency::FromCents(centavos); }

// A title with every field a remittance writes, for the given bank.
inline void PreencherTitulo(TTitulo &t, const char *banco) {
  TCedente &c = t.Cedente;
  c.TipoInscricao = tiPessoaJuridica;
  c.NumeroCPFCGC = "12345678000195";
  c.Nome = "Frigorífico Boa Carne Ltda";
  c.CodigoCedente = "123456";
  c.DigitoCodigoCedente = "7";
  TContaBancaria &conta = c.ContaBancaria;
  conta.Banco.SetCodigo(banco);
  conta.CodigoAgencia = "1234";
  conta.DigitoAgencia = "5";
  conta.NumeroConta = std::string(banco) == "341" || std::string(banco) == "653" ? "56789" : "987654";
  conta.DigitoConta = std::string(banco) == "104" ? "3" : "0";
  t.SeuNumero = "NF-000123/1";
  t.NossoNumero = std::string(banco) == "104" ? "2468013579" : "12345678";
  t.Carteira = std::string(banco) == "104" ? "1" : "109";
  t.NumeroDocumento = "000123";
  t.DataVencimento = D(2026, 3, 15);
  t.DataDocumento = D(2026, 2, 13);
  t.ValorDocumento = R(123456);
  t.EspecieDocumento = edDuplicataMercantil;
  t.ValorMoraJuros = R(41);
  t.DataMoraJuros = D(2026, 3, 16);
  t.DataDesconto = D(2026, 3, 10);
  t.ValorDesconto = R(1234);
  t.ValorAbatimento = R(500);
  t.DataProtesto = D(2026, 3, 20);
  t.DataBaixa = D(2026, 7, 13);
  t.Instrucoes = {"Não receber após 30 dias", "Multa de 2%"};
  TPessoa &s = t.Sacado;
  s.TipoInscricao = tiPessoaFisica;
  s.NumeroCPFCGC = "12345678909";
  s.Nome = "José da Conceição";
  s.Endereco.Rua = "Rua das Acácias";
  s.Endereco.Numero = "45";
  s.Endereco.Complemento = "Apto 12";
  s.Endereco.Bairro = "Jardim Paulista";
  s.Endereco.CEP = "01310100";
  s.Endereco.Cidade = "São Paulo";
  s.Endereco.Estado = "SP";
}

// A collection of n such titles (nosso número counting up from the fixed one).
inline void PreencherCobranca(TCobranca &c, const char *banco, int n) {
  c.DataArquivo = rtl::EncodeDate(2026, 2, 16) + rtl::EncodeTime(14, 35, 7);
  c.NumeroArquivo = 42;
  for (int i = 0; i < n; ++i) {
    TTitulo t;
    PreencherTitulo(t, banco);
    t.NossoNumero = std::to_string(std::stoll(t.NossoNumero) + i);
    c.Titulos().Add(t);
  }
}

inline std::string LerBytes(const std::string &caminho) {
  std::ifstream f(caminho, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A new file each time: rewriting a truncated file makes some file systems flush it to disk at once.
inline void GravarBytes(const std::string &caminho, const std::string &bytes) {
  std::remove(caminho.c_str());
  std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// Lines joined by CR LF, each ended by it.
inline std::string ComCRLF(const std::vector<std::string> &linhas, const std::string &fim = "\r\n") {
  std::string r;
  for (const std::string &l : linhas)
    r += l + fim;
  return r;
}

// Every value of a title, by property path, for comparisons and readable failures.
inline std::map<std::string, std::string> Campos(const TTitulo &t) {
  std::map<std::string, std::string> m;
  auto pessoa = [&m](const std::string &p, const TPessoa &x) {
    m[p + ".TipoInscricao"] = std::to_string(x.TipoInscricao);
    m[p + ".NumeroCPFCGC"] = x.NumeroCPFCGC;
    m[p + ".Nome"] = x.Nome;
    m[p + ".EnderecoCedente"] = x.EnderecoCedente;
    m[p + ".RazaoSocial"] = x.RazaoSocial;
    const TEndereco &e = x.Endereco;
    m[p + ".Endereco"] = e.Rua + "|" + e.Numero + "|" + e.Complemento + "|" + e.Bairro + "|" + e.Cidade + "|" +
                         e.Estado.str() + "|" + e.CEP.str() + "|" + e.EMail;
    const TContaBancaria &c = x.ContaBancaria;
    m[p + ".ContaBancaria.Banco.Codigo"] = c.Banco.Codigo();
    m[p + ".ContaBancaria.CodigoAgencia"] = c.CodigoAgencia;
    m[p + ".ContaBancaria.DigitoAgencia"] = c.DigitoAgencia;
    m[p + ".ContaBancaria.NumeroConta"] = c.NumeroConta;
    m[p + ".ContaBancaria.DigitoConta"] = c.DigitoConta;
  };
  pessoa("Cedente", t.Cedente);
  pessoa("Sacado", t.Sacado);
  pessoa("SacadoAvalista", t.SacadoAvalista);
  m["Cedente.CodigoCedente"] = t.Cedente.CodigoCedente;
  m["Cedente.DigitoCodigoCedente"] = t.Cedente.DigitoCodigoCedente;
  m["Cedente.CodigoConvenio"] = t.Cedente.CodigoConvenio;
  m["TipoOcorrencia"] = std::to_string(t.TipoOcorrencia);
  m["OcorrenciaOriginal"] = t.OcorrenciaOriginal;
  m["MotivoRejeicaoComando"] = t.MotivoRejeicaoComando;
  m["SeuNumero"] = t.SeuNumero;
  m["NossoNumero"] = t.NossoNumero;
  m["NumeroDocumento"] = t.NumeroDocumento;
  m["Carteira"] = t.Carteira;
  m["EspecieDocumento"] = std::to_string(t.EspecieDocumento);
  m["AceiteDocumento"] = std::to_string(t.AceiteDocumento);
  const std::pair<const char *, TDate> datas[] = {
      {"DataProcessamento", t.DataProcessamento}, {"DataDocumento", t.DataDocumento},
      {"DataVencimento", t.DataVencimento},       {"DataOcorrencia", t.DataOcorrencia},
      {"DataCredito", t.DataCredito},             {"DataAbatimento", t.DataAbatimento},
      {"DataDesconto", t.DataDesconto},           {"DataMoraJuros", t.DataMoraJuros},
      {"DataProtesto", t.DataProtesto},           {"DataBaixa", t.DataBaixa}};
  for (const auto &[nome, d] : datas)
    m[nome] = d.ToString();
  const std::pair<const char *, Currency> valores[] = {
      {"ValorDocumento", t.ValorDocumento}, {"ValorDespesaCobranca", t.ValorDespesaCobranca},
      {"ValorAbatimento", t.ValorAbatimento}, {"ValorDesconto", t.ValorDesconto},
      {"ValorMoraJuros", t.ValorMoraJuros}, {"ValorIOF", t.ValorIOF},
      {"ValorOutrasDespesas", t.ValorOutrasDespesas}, {"ValorOutrosCreditos", t.ValorOutrosCreditos}};
  for (const auto &[nome, v] : valores)
    m[nome] = v.ToString('.');
  std::string instr;
  for (const std::string &l : t.Instrucoes)
    instr += l + "\n";
  m["Instrucoes"] = instr;
  m["EmissaoBoleto"] = std::to_string(t.EmissaoBoleto);
  return m;
}

// The whole state of a collection as text.
inline std::string Fotografia(const TCobranca &c) {
  std::ostringstream s;
  s << c.NomeArquivo << "|" << c.NumeroArquivo << "|" << c.DataArquivo << "|" << int(c.LayoutArquivo) << "|"
    << int(c.TipoMovimento) << "\n";
  for (int i = 0; i < c.Titulos().Count(); ++i) {
    for (const auto &[k, v] : Campos(c.Titulos()[i]))
      s << k << "=" << v << "\n";
    s << "--\n";
  }
  return s.str();
}

// A scratch folder with a path for each test's files.
class PastaArquivos {
public:
  std::string Caminho(const std::string &nome) const { return (pasta_.path() / nome).string(); }

private:
  bde::test::TempDir pasta_;
};

// A fixture of the remittance tests: the remittance written into a scratch folder and read back as
// lines, each ended by CR LF, and the message of a refused one.
class TesteRemessa : public TesteBoleto {
protected:
  PastaArquivos pasta;

  std::vector<std::string> Remessa(TCobranca &c) {
    c.NomeArquivo = pasta.Caminho("remessa.txt");
    EXPECT_TRUE(c.GerarRemessa());
    const std::string bytes = LerBytes(c.NomeArquivo);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::vector<std::string> linhas = arquivo::LerLinhas(c.NomeArquivo);
    EXPECT_EQ(arquivo::JuntarLinhas(linhas), bytes);
    return linhas;
  }
  static std::string Refusal(TCobranca &c) { return MensagemDe([&] { c.GerarRemessa(); }); }
};

} // namespace boleto::teste
