// The statements of the customer ABC-curve screen: the company list, the four lookups, the head-office
// tax number of the network filter, the report in its two variants and the customers not served.
#pragma once

namespace curvacli_sql {

// ---- stored texts, sent as they stand

inline constexpr const char *Empresa = R"sql(SELECT 0 "Código", /*PRG #9056*/
       '<Todas>' "Razão Social"
  FROM DUAL

UNION ALL

SELECT *   FROM(
      SELECT codigo_empresa "Código",
             codigo_empresa || ' - ' || razao_social "Razão Social"
        FROM orbex_fis.empresa
       WHERE codigo_empresa IN (SELECT codigo_empresa
                                  FROM orbex.empresas_permitidas)
  ) ORDER BY "Razão Social")sql";

// Region lookup with a leading code-0 row meaning all regions. 0 is the value the report
// statements treat as "no region filter" (:sequencial_regiao_venda = 0 OR ...). The ORDER BY sorts
// the whole union by description.
inline constexpr const char *PesquisaRegiao =
    R"sql(SELECT /*PRG #9056*/0 "Código"       ,'< Todas >' "Descrição"   FROM dual  UNION ALL SELECT r.sequencial_regiao_venda "Código"       ,r.nome "Descrição"   FROM orbex_fin.regiao_venda r  ORDER BY "Descrição" )sql";

// Agent lookup using the same scheme. Code 0 means all agents and switches off
// :codigo_representante in both report statements and :representante in the list of customers not
// served.
inline constexpr const char *PesquisaAgente =
    R"sql( SELECT /*PRG #9056*/ 0 "Código"        ,'< Todos >' "Razão Social"        ,'< Todos >' "Nome Fantasia"    FROM dual   UNION ALL  SELECT r.codigo_representante "Código"        ,r.razao_social "Razão Social"        ,r.nome_fantasia "Nome Fantasia"    FROM orbex_fin.representante r   ORDER BY "Razão Social" )sql";

// The tax-number column's caption goes between the two halves.
inline constexpr const char *PesquisaClienteInicio =
    R"sql(SELECT DISTINCT CLI.CODIGO_CLIENTE "Código",         CLI.RAZAO_SOCIAL "Razão Social",        CLI.NOME_FANTAZIA "Nome Fantasia",        CLI.CGC ")sql";
// Starts with the double quote that closes the alias opened at the end of PesquisaClienteInicio.
// Joining the two halves around a caption therefore gives, for example, CLI.CGC "CNPJ" FROM ...
// ORDER BY CLI.CGC. Unlike the other lookups, this one has no code-0 row.
inline constexpr const char *PesquisaClienteFim = R"sql("   FROM ORBEX_FIN.CLIENTE CLI  ORDER BY CLI.CGC)sql";

// Product lookup whose "all" code is the text '0', because product codes are strings. The report
// statements likewise compare :codigo_produto = '0' as text.
inline constexpr const char *PesquisaProduto =
    R"sql( SELECT /*PRG #9056*/ '0' "Código"        ,'< Todos >' "Descrição"    FROM dual   UNION ALL  SELECT p.codigo_produto "Código"        ,p.descricao "Descrição"    FROM orbex_ven.produto p   ORDER BY "Descrição" )sql";

// Returns the head-office tax number of the given customer. The self-join on cgc_matriz yields one
// row per customer sharing that number, and GROUP BY folds them into one row. A customer with a
// null cgc_matriz, or an unknown code, gives no row. The reports compare this value as :cgc_matriz
// when :rede_clientes is 1, keeping every customer whose NVL(cgc_matriz, 'x') equals it.
inline constexpr const char *CgcMatriz = R"sql(select matriz.cgc_matriz
  from orbex_fin.cliente matriz
 inner join orbex_fin.cliente c
        on matriz.cgc_matriz = c.cgc_matriz
 where matriz.codigo_cliente = :codigo_cliente
 group by matriz.cgc_matriz)sql";

// ---- report statements, one per variant
//
// Both periods include their whole last day: an order stamped 15:00 on the last day counts. The
// previous period is the whole calendar months one month before the current one. The orders that
// count in either period come first, then their lines; a line counts with the IPI of every invoice
// line of its product on the order's invoices. Each order is totalled once and then summed into
// every period it falls in, since the two periods mostly overlap.

inline constexpr const char *RelatorioQuebra = R"sql(WITH periodo AS (
  SELECT 1 periodo, TRUNC(:data_inicial) inicio, TRUNC(:data_final) + 1 fim FROM dual
  UNION ALL
  SELECT 2 periodo, ADD_MONTHS(TRUNC(:data_inicial, 'MM'), -1) inicio, TRUNC(:data_final, 'MM') fim FROM dual
),
pedido_periodo AS (
  SELECT p.sequencial_pedido,
         p.codigo_representante,
         p.codigo_cliente,
         p.data_faturamento,
         (1 - NVL(p.desconto_promocional, 0) / 100) * (1 - NVL(p.desconto_concedido, 0) / 100) fator_desconto
    FROM orbex_ven.pedido p
    JOIN orbex_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
    JOIN orbex_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
    JOIN orbex_fin.representante r ON r.codigo_representante = p.codigo_representante
   WHERE p.data_faturamento >= (SELECT MIN(pe.inicio) FROM periodo pe)
     AND p.data_faturamento < (SELECT MAX(pe.fim) FROM periodo pe)
     AND NVL(p.situacao, ' ') <> 'C'
     AND cp.operacao = 'V'
     AND (:codigo_representante = 0 OR p.codigo_representante = :codigo_representante)
     AND (:sequencial_regiao_venda = 0 OR p.sequencial_regiao_venda = :sequencial_regiao_venda)
     AND p.codigo_empresa IN (SELECT ep.codigo_empresa FROM orbex.empresas_permitidas ep)
     AND (:codigo_empresa = 0 OR p.codigo_empresa = :codigo_empresa)
     AND ((:rede_clientes = 0 AND (:codigo_cliente = 0 OR c.codigo_cliente = :codigo_cliente))
       OR (:rede_clientes = 1 AND NVL(c.cgc_matriz, 'x') = :cgc_matriz))
     AND EXISTS (SELECT 1
                   FROM orbex_fin.relacionamento_titulo_receber rt
                  WHERE rt.sequencial_pedido = p.sequencial_pedido)
),
ipi AS (
  SELECT ns.sequencial_pedido,
         isp.sequencial_produto,
         SUM(isp.valor_ipi) valor_ipi
    FROM orbex_mat.nota_saida ns
    JOIN orbex_ven.item_saida_produto isp ON isp.sequencial_nota_saida = ns.sequencial_nota_saida
   WHERE isp.valor_ipi <> 0
     AND ns.sequencial_pedido IN (SELECT pp.sequencial_pedido FROM pedido_periodo pp)
   GROUP BY ns.sequencial_pedido, isp.sequencial_produto
),
linha AS (
  SELECT pp.sequencial_pedido,
         CASE WHEN m.codigo_unidade_medida = 'KG'
              THEN ip.quantidade_peso - NVL(ip.quantidade_devolvida, 0)
              ELSE ip.quantidade_expedido
         END quantidade,
         ip.valor_unitario,
         pp.fator_desconto,
         NVL(ipi.valor_ipi, 0) valor_ipi
    FROM pedido_periodo pp
    JOIN orbex_ven.item_pedido ip ON ip.sequencial_pedido = pp.sequencial_pedido
    JOIN orbex_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto
    JOIN orbex_mat.material m ON m.codigo_material = pr.codigo_material
    LEFT JOIN ipi ON ipi.sequencial_pedido = pp.sequencial_pedido AND ipi.sequencial_produto = ip.sequencial_produto
   WHERE ip.quantidade > 0
     AND (:codigo_produto = '0' OR pr.codigo_produto = :codigo_produto)
),
pedido_total AS (
  SELECT l.sequencial_pedido,
         SUM(l.quantidade) quantidade,
         SUM(ROUND(ROUND(l.quantidade * l.valor_unitario, 2) * l.fator_desconto + l.valor_ipi, 2)) valor
    FROM linha l
   GROUP BY l.sequencial_pedido
),
cliente_periodo AS (
  SELECT pe.periodo,
         pp.codigo_representante,
         pp.codigo_cliente,
         SUM(pt.quantidade) quantidade,
         SUM(pt.valor) valor,
         COUNT(*) pedidos
    FROM periodo pe
    JOIN pedido_periodo pp ON pp.data_faturamento >= pe.inicio AND pp.data_faturamento < pe.fim
    JOIN pedido_total pt ON pt.sequencial_pedido = pp.sequencial_pedido
   GROUP BY pe.periodo, pp.codigo_representante, pp.codigo_cliente
  HAVING SUM(pt.quantidade) > 0
),
classificado AS (
  SELECT cp.periodo,
         cp.codigo_representante,
         cp.codigo_cliente,
         cp.quantidade,
         cp.valor,
         cp.pedidos,
         ROW_NUMBER() OVER (PARTITION BY cp.periodo, cp.codigo_representante ORDER BY cp.valor DESC) classificacao,
         ROUND(cp.valor / NVL(NULLIF(SUM(cp.valor) OVER (PARTITION BY cp.periodo, cp.codigo_representante), 0), 1)
               * 100, 3) participacao
    FROM cliente_periodo cp
),
sem_venda AS (
  SELECT r.codigo_representante
    FROM orbex_fin.representante r
   WHERE :venda = 0
     AND (:codigo_representante = 0 OR r.codigo_representante = :codigo_representante)
     AND EXISTS (SELECT 1
                   FROM orbex_fin.cliente_representante cr
                   JOIN orbex_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente
                   JOIN orbex_fin.regiao_venda rv ON rv.sequencial_regiao_venda = c.sequencial_regiao_venda
                   JOIN orbex_fin.regiao_representante rr ON rr.codigo_representante = cr.codigo_representante
                                                         AND rr.sequencial_regiao_venda = rv.sequencial_regiao_venda
                  WHERE cr.codigo_representante = r.codigo_representante
                    AND cr.usuario_exclusao IS NULL
                    AND (:sequencial_regiao_venda = 0 OR rv.sequencial_regiao_venda = :sequencial_regiao_venda)
                    AND ((:rede_clientes = 0 AND (:codigo_cliente = 0 OR c.codigo_cliente = :codigo_cliente))
                      OR (:rede_clientes = 1 AND NVL(c.cgc_matriz, 'x') = :cgc_matriz)))
     AND NOT EXISTS (SELECT 1
                       FROM orbex_ven.pedido p
                      WHERE p.codigo_representante = r.codigo_representante
                        AND NVL(p.situacao, ' ') <> 'C'
                        AND (:sequencial_regiao_venda = 0 OR p.sequencial_regiao_venda = :sequencial_regiao_venda)
                        AND p.codigo_empresa IN (SELECT ep.codigo_empresa FROM orbex.empresas_permitidas ep)
                        AND (:codigo_empresa = 0 OR p.codigo_empresa = :codigo_empresa)
                        AND EXISTS (SELECT 1
                                      FROM orbex_ven.item_pedido ip
                                     WHERE ip.sequencial_pedido = p.sequencial_pedido
                                       AND ip.quantidade > 0)
                        AND EXISTS (SELECT 1
                                      FROM orbex_fin.relacionamento_titulo_receber rt
                                     WHERE rt.sequencial_pedido = p.sequencial_pedido))
),
bloco AS (
  SELECT c.codigo_representante, c.codigo_cliente, c.periodo, c.classificacao, c.quantidade, c.valor,
         c.pedidos, c.participacao
    FROM classificado c
  UNION ALL
  SELECT s.codigo_representante, 0, 0, 0, 0, 0, 0, 0
    FROM sem_venda s
),
cliente_lista AS (
  SELECT b.codigo_representante,
         b.codigo_cliente,
         MAX(CASE WHEN b.periodo = 1 THEN b.classificacao ELSE 0 END) classificacao_atual,
         MAX(CASE WHEN b.periodo = 2 THEN b.classificacao ELSE 0 END) classificacao_anterior,
         MAX(CASE WHEN b.periodo = 1 THEN b.quantidade ELSE 0 END) quantidade_mes_atual,
         MAX(CASE WHEN b.periodo = 2 THEN b.quantidade ELSE 0 END) quantidade_mes_anterior,
         MAX(CASE WHEN b.periodo = 1 THEN b.valor ELSE 0 END) valor_mes_atual,
         MAX(CASE WHEN b.periodo = 2 THEN b.valor ELSE 0 END) valor_mes_anterior,
         MAX(CASE WHEN b.periodo = 1 THEN b.participacao ELSE 0 END) participacao_atual,
         MAX(CASE WHEN b.periodo = 2 THEN b.participacao ELSE 0 END) participacao_anterior,
         MAX(CASE WHEN b.periodo = 1 THEN b.pedidos ELSE 0 END) pedidos_atual,
         MAX(CASE WHEN b.periodo = 2 THEN b.pedidos ELSE 0 END) pedidos_anterior
    FROM bloco b
   GROUP BY b.codigo_representante, b.codigo_cliente
),
liquidez AS (
  SELECT t.codigo_cliente,
         ROUND(COUNT(t.data_baixa) / COUNT(*) * 100, 2) indice_liquidez
    FROM orbex_fin.titulo_receber t
   WHERE t.data_vencimento >= TRUNC(:data_inicial)
     AND t.data_vencimento < TRUNC(:data_final) + 1
   GROUP BY t.codigo_cliente
),
lista AS (
  SELECT cl.codigo_representante,
         cl.codigo_cliente,
         cl.classificacao_atual,
         cl.classificacao_anterior,
         cl.quantidade_mes_atual,
         cl.quantidade_mes_anterior,
         cl.valor_mes_atual,
         cl.valor_mes_anterior,
         CASE WHEN cl.valor_mes_atual = 0 THEN 0
              ELSE ROUND(cl.valor_mes_atual / DECODE(cl.pedidos_atual, 0, 1, cl.pedidos_atual), 2)
         END media,
         cl.participacao_atual
           + CASE WHEN cl.classificacao_atual = 1
                  THEN 100 - SUM(cl.participacao_atual) OVER (PARTITION BY cl.codigo_representante)
                  ELSE 0
             END participacao_atual_ajustada,
         cl.participacao_anterior
           + CASE WHEN cl.classificacao_anterior = 1
                  THEN 100 - SUM(cl.participacao_anterior) OVER (PARTITION BY cl.codigo_representante)
                  ELSE 0
             END participacao_anterior_ajustada,
         CASE WHEN cl.valor_mes_atual = 0 THEN 0 ELSE NVL(lq.indice_liquidez, 0) END indice_liquidez,
         ROUND(SUM(cl.valor_mes_atual) OVER (PARTITION BY cl.codigo_representante)
               / NVL(NULLIF(SUM(GREATEST(cl.pedidos_atual, cl.pedidos_anterior))
                              OVER (PARTITION BY cl.codigo_representante), 0), 1), 2) media_geral,
         CASE WHEN cl.valor_mes_atual >= cl.valor_mes_anterior
              THEN CASE WHEN cl.valor_mes_anterior = 0 THEN 0
                        ELSE ROUND((cl.valor_mes_atual / cl.valor_mes_anterior - 1) * 100, 2)
                   END
              ELSE CASE WHEN cl.valor_mes_atual = 0 THEN 0
                        ELSE -ROUND((cl.valor_mes_anterior / cl.valor_mes_atual - 1) * 100, 2)
                   END
         END oscilacao,
         cl.pedidos_atual quantidade_pedido,
         COUNT(CASE WHEN cl.classificacao_atual > 0 THEN 1 END)
           OVER (PARTITION BY cl.codigo_representante) quantidade_clientes
    FROM cliente_lista cl
    LEFT JOIN liquidez lq ON lq.codigo_cliente = cl.codigo_cliente
),
parametro AS (
  SELECT NVL((SELECT rv.sequencial_regiao_venda || ' - ' || rv.nome
                FROM orbex_fin.regiao_venda rv
               WHERE rv.sequencial_regiao_venda = :sequencial_regiao_venda), '< Todos >') nome_regiao,
         CASE WHEN :codigo_empresa = 0 THEN '< Todas >'
              ELSE (SELECT e.codigo_empresa || ' - ' || e.razao_social
                      FROM orbex_fis.empresa e
                     WHERE e.codigo_empresa = :codigo_empresa)
         END p_empresa,
         NVL((SELECT r.codigo_representante || ' - ' || r.razao_social
                FROM orbex_fin.representante r
               WHERE r.codigo_representante = :codigo_representante), '< Todos >') p_representante,
         NVL((SELECT pr.codigo_produto || ' - ' || pr.descricao
                FROM orbex_ven.produto pr
               WHERE pr.codigo_produto = :codigo_produto), '< Todos >') p_produto
    FROM dual
)
SELECT l.codigo_representante,
       l.codigo_representante representante,
       r.razao_social razao_representante,
       l.codigo_representante || ' - ' || r.razao_social codigo_razao_representante,
       l.codigo_cliente,
       c.nome_fantazia razao_cliente,
       l.classificacao_atual,
       l.classificacao_anterior,
       l.quantidade_mes_atual,
       l.quantidade_mes_anterior,
       l.valor_mes_atual,
       l.valor_mes_anterior,
       l.media,
       l.participacao_atual_ajustada participacao_atual,
       l.participacao_anterior_ajustada participacao_anterior,
       l.indice_liquidez,
       l.media_geral,
       l.oscilacao,
       :data_inicial p_data_inicial,
       :data_final p_data_final,
       :sequencial_regiao_venda sequencial_regiao_venda,
       pa.nome_regiao,
       pa.p_empresa,
       pa.p_representante,
       pa.p_produto,
       USER usuario,
       l.quantidade_pedido,
       l.quantidade_clientes,
       l.quantidade_clientes quantidade_ativos
  FROM lista l
  JOIN orbex_fin.representante r ON r.codigo_representante = l.codigo_representante
  LEFT JOIN orbex_fin.cliente c ON c.codigo_cliente = l.codigo_cliente
  CROSS JOIN parametro pa
 ORDER BY l.codigo_representante, l.classificacao_atual)sql";

inline constexpr const char *RelatorioSemQuebra = R"sql(WITH periodo AS (
  SELECT 1 periodo, TRUNC(:data_inicial) inicio, TRUNC(:data_final) + 1 fim FROM dual
  UNION ALL
  SELECT 2 periodo, ADD_MONTHS(TRUNC(:data_inicial, 'MM'), -1) inicio, TRUNC(:data_final, 'MM') fim FROM dual
),
pedido_periodo AS (
  SELECT p.sequencial_pedido,
         p.codigo_cliente,
         p.data_faturamento,
         (1 - NVL(p.desconto_promocional, 0) / 100) * (1 - NVL(p.desconto_concedido, 0) / 100) fator_desconto
    FROM orbex_ven.pedido p
    JOIN orbex_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
    JOIN orbex_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
   WHERE p.data_faturamento >= (SELECT MIN(pe.inicio) FROM periodo pe)
     AND p.data_faturamento < (SELECT MAX(pe.fim) FROM periodo pe)
     AND NVL(p.situacao, ' ') <> 'C'
     AND cp.operacao = 'V'
     AND (:codigo_representante = 0 OR p.codigo_representante = :codigo_representante)
     AND (:sequencial_regiao_venda = 0 OR p.sequencial_regiao_venda = :sequencial_regiao_venda)
     AND p.codigo_empresa IN (SELECT ep.codigo_empresa FROM orbex.empresas_permitidas ep)
     AND (:codigo_empresa = 0 OR p.codigo_empresa = :codigo_empresa)
     AND ((:rede_clientes = 0 AND (:codigo_cliente = 0 OR c.codigo_cliente = :codigo_cliente))
       OR (:rede_clientes = 1 AND NVL(c.cgc_matriz, 'x') = :cgc_matriz))
     AND EXISTS (SELECT 1
                   FROM orbex_fin.relacionamento_titulo_receber rt
                  WHERE rt.sequencial_pedido = p.sequencial_pedido)
),
ipi AS (
  SELECT ns.sequencial_pedido,
         isp.sequencial_produto,
         SUM(isp.valor_ipi) valor_ipi
    FROM orbex_mat.nota_saida ns
    JOIN orbex_ven.item_saida_produto isp ON isp.sequencial_nota_saida = ns.sequencial_nota_saida
   WHERE isp.valor_ipi <> 0
     AND ns.sequencial_pedido IN (SELECT pp.sequencial_pedido FROM pedido_periodo pp)
   GROUP BY ns.sequencial_pedido, isp.sequencial_produto
),
linha AS (
  SELECT pp.sequencial_pedido,
         CASE WHEN m.codigo_unidade_medida = 'KG'
              THEN ip.quantidade_peso - NVL(ip.quantidade_devolvida, 0)
              ELSE ip.quantidade_expedido
         END quantidade,
         ip.valor_unitario,
         pp.fator_desconto,
         NVL(ipi.valor_ipi, 0) valor_ipi
    FROM pedido_periodo pp
    JOIN orbex_ven.item_pedido ip ON ip.sequencial_pedido = pp.sequencial_pedido
    JOIN orbex_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto
    JOIN orbex_mat.material m ON m.codigo_material = pr.codigo_material
    LEFT JOIN ipi ON ipi.sequencial_pedido = pp.sequencial_pedido AND ipi.sequencial_produto = ip.sequencial_produto
   WHERE ip.quantidade > 0
     AND (:codigo_produto = '0' OR pr.codigo_produto = :codigo_produto)
),
pedido_total AS (
  SELECT l.sequencial_pedido,
         SUM(l.quantidade) quantidade,
         SUM(ROUND(ROUND(l.quantidade * l.valor_unitario, 2) * l.fator_desconto + l.valor_ipi, 2)) valor
    FROM linha l
   GROUP BY l.sequencial_pedido
),
cliente_periodo AS (
  SELECT pe.periodo,
         pp.codigo_cliente,
         SUM(pt.quantidade) quantidade,
         SUM(pt.valor) valor,
         COUNT(*) pedidos
    FROM periodo pe
    JOIN pedido_periodo pp ON pp.data_faturamento >= pe.inicio AND pp.data_faturamento < pe.fim
    JOIN pedido_total pt ON pt.sequencial_pedido = pp.sequencial_pedido
   GROUP BY pe.periodo, pp.codigo_cliente
  HAVING SUM(pt.quantidade) > 0
),
classificado AS (
  SELECT cp.periodo,
         cp.codigo_cliente,
         cp.quantidade,
         cp.valor,
         cp.pedidos,
         ROW_NUMBER() OVER (PARTITION BY cp.periodo ORDER BY cp.valor DESC) classificacao,
         ROUND(cp.valor / NVL(NULLIF(SUM(cp.valor) OVER (PARTITION BY cp.periodo), 0), 1) * 100, 3) participacao
    FROM cliente_periodo cp
),
cliente_lista AS (
  SELECT c.codigo_cliente,
         MAX(CASE WHEN c.periodo = 1 THEN c.classificacao ELSE 0 END) classificacao_atual,
         MAX(CASE WHEN c.periodo = 2 THEN c.classificacao ELSE 0 END) classificacao_anterior,
         MAX(CASE WHEN c.periodo = 1 THEN c.quantidade ELSE 0 END) quantidade_mes_atual,
         MAX(CASE WHEN c.periodo = 2 THEN c.quantidade ELSE 0 END) quantidade_mes_anterior,
         MAX(CASE WHEN c.periodo = 1 THEN c.valor ELSE 0 END) valor_mes_atual,
         MAX(CASE WHEN c.periodo = 2 THEN c.valor ELSE 0 END) valor_mes_anterior,
         MAX(CASE WHEN c.periodo = 1 THEN c.participacao ELSE 0 END) participacao_atual,
         MAX(CASE WHEN c.periodo = 2 THEN c.participacao ELSE 0 END) participacao_anterior,
         MAX(CASE WHEN c.periodo = 1 THEN c.pedidos ELSE 0 END) pedidos_atual,
         MAX(CASE WHEN c.periodo = 2 THEN c.pedidos ELSE 0 END) pedidos_anterior
    FROM classificado c
   GROUP BY c.codigo_cliente
),
liquidez AS (
  SELECT t.codigo_cliente,
         ROUND(COUNT(t.data_baixa) / COUNT(*) * 100, 2) indice_liquidez
    FROM orbex_fin.titulo_receber t
   WHERE t.data_vencimento >= TRUNC(:data_inicial)
     AND t.data_vencimento < TRUNC(:data_final) + 1
   GROUP BY t.codigo_cliente
),
lista AS (
  SELECT cl.codigo_cliente,
         cl.classificacao_atual,
         cl.classificacao_anterior,
         cl.quantidade_mes_atual,
         cl.quantidade_mes_anterior,
         cl.valor_mes_atual,
         cl.valor_mes_anterior,
         CASE WHEN cl.valor_mes_atual = 0 THEN 0
              ELSE ROUND(cl.valor_mes_atual / DECODE(cl.pedidos_atual, 0, 1, cl.pedidos_atual), 2)
         END media,
         cl.participacao_atual
           + CASE WHEN cl.classificacao_atual = 1 THEN 100 - SUM(cl.participacao_atual) OVER () ELSE 0 END
           participacao_atual_ajustada,
         cl.participacao_anterior
           + CASE WHEN cl.classificacao_anterior = 1 THEN 100 - SUM(cl.participacao_anterior) OVER () ELSE 0 END
           participacao_anterior_ajustada,
         CASE WHEN cl.valor_mes_atual = 0 THEN 0 ELSE NVL(lq.indice_liquidez, 0) END indice_liquidez,
         ROUND(SUM(cl.valor_mes_atual) OVER ()
               / NVL(NULLIF(SUM(GREATEST(cl.pedidos_atual, cl.pedidos_anterior)) OVER (), 0), 1), 2) media_geral,
         CASE WHEN cl.valor_mes_atual >= cl.valor_mes_anterior
              THEN CASE WHEN cl.valor_mes_anterior = 0 THEN 0
                        ELSE ROUND((cl.valor_mes_atual / cl.valor_mes_anterior - 1) * 100, 2)
                   END
              ELSE CASE WHEN cl.valor_mes_atual = 0 THEN 0
                        ELSE -ROUND((cl.valor_mes_anterior / cl.valor_mes_atual - 1) * 100, 2)
                   END
         END oscilacao,
         cl.pedidos_atual quantidade_pedido,
         COUNT(CASE WHEN cl.classificacao_atual > 0 THEN 1 END) OVER () quantidade_clientes
    FROM cliente_lista cl
    LEFT JOIN liquidez lq ON lq.codigo_cliente = cl.codigo_cliente
),
parametro AS (
  SELECT NVL((SELECT rv.sequencial_regiao_venda || ' - ' || rv.nome
                FROM orbex_fin.regiao_venda rv
               WHERE rv.sequencial_regiao_venda = :sequencial_regiao_venda), '< Todos >') nome_regiao,
         CASE WHEN :codigo_empresa = 0 THEN '< Todas >'
              ELSE (SELECT e.codigo_empresa || ' - ' || e.razao_social
                      FROM orbex_fis.empresa e
                     WHERE e.codigo_empresa = :codigo_empresa)
         END p_empresa,
         NVL((SELECT r.codigo_representante || ' - ' || r.razao_social
                FROM orbex_fin.representante r
               WHERE r.codigo_representante = :codigo_representante), '< Todos >') p_representante,
         NVL((SELECT pr.codigo_produto || ' - ' || pr.descricao
                FROM orbex_ven.produto pr
               WHERE pr.codigo_produto = :codigo_produto), '< Todos >') p_produto
    FROM dual
)
SELECT 0 codigo_representante,
       CAST(NULL AS VARCHAR2(20)) representante,
       CAST(NULL AS VARCHAR2(100)) razao_representante,
       CAST(NULL AS VARCHAR2(130)) codigo_razao_representante,
       l.codigo_cliente,
       c.nome_fantazia razao_cliente,
       l.classificacao_atual,
       l.classificacao_anterior,
       l.quantidade_mes_atual,
       l.quantidade_mes_anterior,
       l.valor_mes_atual,
       l.valor_mes_anterior,
       l.media,
       l.participacao_atual_ajustada participacao_atual,
       l.participacao_anterior_ajustada participacao_anterior,
       l.indice_liquidez,
       l.media_geral,
       l.oscilacao,
       :data_inicial p_data_inicial,
       :data_final p_data_final,
       :sequencial_regiao_venda sequencial_regiao_venda,
       pa.nome_regiao,
       pa.p_empresa,
       pa.p_representante,
       pa.p_produto,
       USER usuario,
       l.quantidade_pedido,
       l.quantidade_clientes,
       l.quantidade_clientes quantidade_ativos
  FROM lista l
  JOIN orbex_fin.cliente c ON c.codigo_cliente = l.codigo_cliente
  CROSS JOIN parametro pa
 ORDER BY l.classificacao_atual)sql";

// Customers of the agent's portfolio in the agent's regions that bought nothing from that agent in
// the current period.
inline constexpr const char *SubRelatorio = R"sql(WITH nao_atendido AS (
  SELECT c.codigo_cliente,
         rv.nome regiao_venda,
         c.nome_fantazia razao_social,
         c.cgc,
         cr.codigo_representante,
         r.razao_social representante,
         c.cidade,
         c.uf,
         c.limite_credito,
         MAX(orbex_fin.pkg_cliente_acumulo_debito.data_ultima_compra(c.codigo_cliente, TRUNC(SYSDATE),
                                                                     :rede_clientes)) ultima_compra,
         NVL(orbex_fin.pkg_cliente.valor_debito(c.codigo_cliente), 0) saldo
    FROM orbex_fin.cliente_representante cr
    JOIN orbex_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente
    JOIN orbex_fin.regiao_venda rv ON rv.sequencial_regiao_venda = c.sequencial_regiao_venda
    JOIN orbex_fin.regiao_representante rr ON rr.codigo_representante = cr.codigo_representante
                                          AND rr.sequencial_regiao_venda = rv.sequencial_regiao_venda
    JOIN orbex_fin.representante r ON r.codigo_representante = cr.codigo_representante
   WHERE cr.usuario_exclusao IS NULL
     AND ((:rede_clientes = 0 AND (:codigo_cliente = 0 OR c.codigo_cliente = :codigo_cliente))
       OR (:rede_clientes = 1 AND NVL(c.cgc_matriz, 'x') = :cgc_matriz))
     AND (:representante = 0 OR cr.codigo_representante = :representante)
     AND (:sequencial_regiao_venda = 0 OR c.sequencial_regiao_venda = :sequencial_regiao_venda)
     AND NOT EXISTS (SELECT 1
                       FROM orbex_ven.pedido p
                      WHERE p.codigo_cliente = c.codigo_cliente
                        AND p.codigo_representante = cr.codigo_representante
                        AND NVL(p.situacao, ' ') <> 'C'
                        AND p.data_faturamento >= TRUNC(:data_inicial)
                        AND p.data_faturamento < TRUNC(:data_final) + 1
                        AND p.codigo_empresa IN (SELECT ep.codigo_empresa FROM orbex.empresas_permitidas ep)
                        AND (:codigo_empresa = 0 OR p.codigo_empresa = :codigo_empresa)
                        AND (:sequencial_regiao_venda = 0 OR p.sequencial_regiao_venda = :sequencial_regiao_venda)
                        AND (:representante = 0 OR p.codigo_representante = :representante)
                        AND EXISTS (SELECT 1
                                      FROM orbex_ven.item_pedido ip
                                     WHERE ip.sequencial_pedido = p.sequencial_pedido
                                       AND ip.quantidade > 0)
                        AND EXISTS (SELECT 1
                                      FROM orbex_fin.relacionamento_titulo_receber rt
                                     WHERE rt.sequencial_pedido = p.sequencial_pedido))
   GROUP BY c.codigo_cliente, rv.nome, c.nome_fantazia, c.cgc, cr.codigo_representante, r.razao_social,
            c.cidade, c.uf, c.limite_credito
)
SELECT n.codigo_cliente,
       n.regiao_venda,
       n.razao_social,
       n.cgc,
       n.codigo_representante,
       n.representante,
       n.cidade,
       n.uf,
       n.limite_credito,
       n.ultima_compra,
       n.saldo,
       COUNT(*) OVER () quantidade_clientes,
       :quantidade_ativos * 100 / (:quantidade_ativos + COUNT(*) OVER ()) percentual
  FROM nao_atendido n
 ORDER BY n.representante, n.razao_social)sql";

} // namespace curvacli_sql
