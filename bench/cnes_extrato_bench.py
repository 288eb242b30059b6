#!/usr/bin/env python3
"""Load of the national CNES establishment extract against the floor of isql-fb.

Generates a synthetic extract of N lines in the published layout (Latin-1,
every field quoted, ";" between them, the 55-column header; companies,
persons and public units known only by their maintainer's CNPJ; six-digit
municipality codes) and the same rows, as the register stores them, as an
SQL script. Then, in the same run and on fresh copies of the CNES template:

  floor   isql-fb running the script: one INSERT per row, one transaction;
  load    bench/cnes_bench: the product's update of the register from the
          extract (read, mapped, written in one transaction).

Prints both times, the ratio, and the load's peak resident memory; with
--rss-lines it also loads a smaller extract and prints both peaks, so that
memory growing with the file shows.

  bench/cnes_extrato_bench.py --build build [--lines 650000] [--runs 1] [--rss-lines 160000]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cnes_bench import bench_setup, count_rows, fresh_register, isql  # noqa: E402

HEADER = ["CO_UNIDADE", "CO_CNES", "NU_CNPJ_MANTENEDORA", "TP_PFPJ", "NIVEL_DEP", "NO_RAZAO_SOCIAL",
          "NO_FANTASIA", "NO_LOGRADOURO", "NU_ENDERECO", "NO_COMPLEMENTO", "NO_BAIRRO", "CO_CEP",
          "CO_REGIAO_SAUDE", "CO_MICRO_REGIAO", "CO_DISTRITO_SANITARIO", "CO_DISTRITO_ADMINISTRATIVO",
          "NU_TELEFONE", "NU_FAX", "NO_EMAIL", "NU_CPF", "NU_CNPJ", "CO_ATIVIDADE", "CO_CLIENTELA",
          "NU_ALVARA", "DT_EXPEDICAO", "TP_ORGAO_EXPEDIDOR", "DT_VAL_LIC_SANI", "TP_LIC_SANI", "TP_UNIDADE",
          "CO_TURNO_ATENDIMENTO", "CO_ESTADO_GESTOR", "CO_MUNICIPIO_GESTOR",
          "TO_CHAR(DT_ATUALIZACAO,'DD/MM/YYYY')", "CO_USUARIO", "CO_CPFDIRETORCLN", "REG_DIRETORCLN",
          "ST_ADESAO_FILANTROP", "CO_MOTIVO_DESAB", "NO_URL", "NU_LATITUDE", "NU_LONGITUDE",
          "TO_CHAR(DT_ATU_GEO,'DD/MM/YYYY')", "NO_USUARIO_GEO", "CO_NATUREZA_JUR", "TP_ESTAB_SEMPRE_ABERTO",
          "ST_GERACREDITO_GERENTE_SGIF", "ST_CONEXAO_INTERNET", "CO_TIPO_UNIDADE", "NO_FANTASIA_ABREV",
          "TP_GESTAO", "TO_CHAR(DT_ATUALIZACAO_ORIGEM,'DD/MM/YYYY')", "CO_TIPO_ESTABELECIMENTO",
          "CO_ATIVIDADE_PRINCIPAL", "ST_CONTRATO_FORMALIZADO", "CO_TIPO_ABRANGENCIA"]

UFS = {"11": "RO", "12": "AC", "13": "AM", "14": "RR", "15": "PA", "16": "AP", "17": "TO", "21": "MA",
       "22": "PI", "23": "CE", "24": "RN", "25": "PB", "26": "PE", "27": "AL", "28": "SE", "29": "BA",
       "31": "MG", "32": "ES", "33": "RJ", "35": "SP", "41": "PR", "42": "SC", "43": "RS", "50": "MS",
       "51": "MT", "52": "GO", "53": "DF"}
EXCEPTIONS = {c[:6]: c for c in ["2201919", "2202251", "2201988", "2611533", "3117836", "3152131",
                                  "4305871", "5203939", "5203962"]}
WORDS = ["HOSPITAL", "CLÍNICA", "LABORATÓRIO", "CENTRO", "SAÚDE", "MÉDICO", "SÃO", "JOSÉ", "MARIA",
         "SANTA", "CASA", "MISERICÓRDIA", "ODONTOLOGIA", "IMAGEM", "DIAGNÓSTICO", "UNIDADE", "BÁSICA"]


def with_check_digit(six):
    """The IBGE code of a six-digit one, as the program completes it."""
    if six in EXCEPTIONS:
        return int(EXCEPTIONS[six])
    total = 0
    for i, c in enumerate(six):
        p = int(c) * (1 if i % 2 == 0 else 2)
        total += p // 10 + p % 10
    return int(six + str((10 - total % 10) % 10))


def municipalities(source):
    with open(source, encoding="utf-8") as f:
        next(f)
        return [line.split(";")[0][:6] for line in f if line.strip() and line[:2] in UFS]


def rows(count, sixes, seed=2026):
    rng = random.Random(seed)
    for i in range(count):
        cnes = "%07d" % (2000000 + i)
        six = rng.choice(sixes)
        kind = rng.random()
        maintainer = "%014d" % rng.randrange(10**12, 10**14) if kind < 0.45 else ""
        if kind < 0.15:          # public unit: the maintainer's CNPJ only
            pfpj, cpf, cnpj = "3", "", ""
        elif kind < 0.35:        # a person
            pfpj, cpf, cnpj = "1", "%011d" % rng.randrange(10**9, 10**11), ""
        else:                    # a company
            pfpj, cpf, cnpj = "3", "", "%014d" % rng.randrange(10**12, 10**14)
        name = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 9)))
        trade = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))
        y, m, d = rng.randint(2000, 2025), rng.randint(1, 12), rng.randint(1, 28)
        origin = "" if rng.random() < 0.05 else "%02d/%02d/%04d" % (d, m, y)
        always = "S" if rng.random() < 0.2 else "N"
        yield dict(cnes=cnes, six=six, maintainer=maintainer, pfpj=pfpj, cpf=cpf, cnpj=cnpj, name=name,
                   trade=trade, origin=origin, ymd=(y, m, d), always=always, rng=rng)


def extract_line(r):
    rng = r["rng"]
    v = dict.fromkeys(HEADER, "")
    v.update({"CO_UNIDADE": r["six"] + r["cnes"], "CO_CNES": r["cnes"], "NU_CNPJ_MANTENEDORA": r["maintainer"],
              "TP_PFPJ": r["pfpj"], "NIVEL_DEP": "3", "NO_RAZAO_SOCIAL": r["name"], "NO_FANTASIA": r["trade"],
              "NO_LOGRADOURO": "RUA " + " ".join(rng.choice(WORDS) for _ in range(3)),
              "NU_ENDERECO": str(rng.randint(1, 9999)), "NO_BAIRRO": "CENTRO", "CO_CEP": "%08d" % rng.randrange(10**8),
              "NU_TELEFONE": "(11) %04d-%04d" % (rng.randrange(10**4), rng.randrange(10**4)),
              "NO_EMAIL": "contato%d@exemplo.com.br" % rng.randrange(10**6),
              "NU_CPF": r["cpf"], "NU_CNPJ": r["cnpj"], "CO_ATIVIDADE": "04", "CO_CLIENTELA": "03",
              "TP_UNIDADE": "36", "CO_TURNO_ATENDIMENTO": "03", "CO_ESTADO_GESTOR": r["six"][:2],
              "CO_MUNICIPIO_GESTOR": r["six"], "TO_CHAR(DT_ATUALIZACAO,'DD/MM/YYYY')": "10/02/2026",
              "CO_USUARIO": "USUARIO", "NU_LATITUDE": "-23.5%05d" % rng.randrange(10**5),
              "NU_LONGITUDE": "-46.6%05d" % rng.randrange(10**5),
              "TO_CHAR(DT_ATU_GEO,'DD/MM/YYYY')": "28-set-2017 00:00:00", "CO_NATUREZA_JUR": "2062",
              "TP_ESTAB_SEMPRE_ABERTO": r["always"], "ST_CONEXAO_INTERNET": "S", "CO_TIPO_UNIDADE": "36",
              "TP_GESTAO": "M", "TO_CHAR(DT_ATUALIZACAO_ORIGEM,'DD/MM/YYYY')": r["origin"],
              "CO_TIPO_ESTABELECIMENTO": "001", "CO_ATIVIDADE_PRINCIPAL": "001"})
    return ";".join('"%s"' % v[h] for h in HEADER) + "\r\n"


def sql_line(r):
    ident = (r["cpf"].zfill(11) if r["pfpj"] == "1" else r["cnpj"]) or r["maintainer"]

    def text(value):
        return "NULL" if value == "" else "'%s'" % value.replace("'", "''")
    date = "NULL" if not r["origin"] else "DATE '%04d-%02d-%02d'" % r["ymd"]
    return ("INSERT INTO CNES (RAZAOSOCIAL, NOMEFANTASIA, CNPJ, MUNICIPIO_ID, UF, DTINCLUSAO, URGENCIA24H, "
            "INCLUSAO_MANUAL, CNPJ_MANTENEDORA, CNES) VALUES (%s, %s, %s, %d, '%s', %s, '%s', 'N', %s, '%s');\n"
            % (text(r["name"][:60]), text(r["trade"][:60]), text(ident), with_check_digit(r["six"]),
               UFS[r["six"][:2]], date, r["always"], text(r["maintainer"]), r["cnes"]))


def write_inputs(folder, count, sixes):
    script = os.path.join(folder, "floor-%d.sql" % count)
    data = os.path.join(folder, "%d" % count, "tbEstabelecimento202603.csv")
    os.makedirs(os.path.dirname(data), exist_ok=True)
    with open(data, "w", encoding="latin-1", newline="") as f, \
            open(script, "w", encoding="utf-8", newline="\n") as s:
        f.write(";".join('"%s"' % h for h in HEADER) + "\r\n")
        s.write("SET NAMES UTF8;\n")
        for r in rows(count, sixes):
            f.write(extract_line(r))
            s.write(sql_line(r))
        s.write("COMMIT;\n")
    return data, script


def digest(env, database):
    """A few sums over every column the load writes: the floor and the load
    must leave the same register."""
    return isql(env, database, sql="SELECT COUNT(*), SUM(MUNICIPIO_ID), COUNT(DTINCLUSAO), "
                "SUM(EXTRACT(DAY FROM DTINCLUSAO) + EXTRACT(MONTH FROM DTINCLUSAO)), "
                "SUM(IIF(URGENCIA24H = 'S', 1, 0)), COUNT(CNPJ_MANTENEDORA), SUM(CHAR_LENGTH(RAZAOSOCIAL)), "
                "SUM(CHAR_LENGTH(NOMEFANTASIA)), SUM(CAST(SUBSTRING(CNPJ FROM 1 FOR 9) AS BIGINT)), "
                "LIST(DISTINCT UF) FROM CNES WHERE INCLUSAO_MANUAL = 'N';\n").split()


def timed(cmd, env):
    """Wall seconds, CPU seconds and peak resident memory (MB) of a command."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, env=env, stdout=out, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            err.seek(0)
            sys.exit("failed: %s\n%s" % (" ".join(cmd), err.read().decode(errors="replace")))
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--lines", type=int, default=650000)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--rss-lines", type=int, default=160000, help="a smaller extract for the memory figure (0: none)")
    args = parser.parse_args()

    bench, template, env = bench_setup(args.build)
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "db", "municipios.csv")
    sixes = municipalities(source)

    with tempfile.TemporaryDirectory(prefix="cnes-extrato-bench-") as folder:
        data, script = write_inputs(folder, args.lines, sixes)
        print("lines: %d  extract: %.1f MB" % (args.lines, os.path.getsize(data) / 1e6))
        floors, loads = [], []
        for run in range(args.runs):
            target = fresh_register(template, folder, "floor-%d.fdb" % run, env, None)
            floors.append(timed(["isql-fb", "-q", "-ch", "UTF8", "-user", "SYSDBA", target, "-i", script], env))
            if count_rows(env, target) != args.lines:
                sys.exit("isql-fb left %d rows" % count_rows(env, target))
            floor_digest = digest(env, target)
            os.remove(target)
            target = fresh_register(template, folder, "load-%d.fdb" % run, env, None)
            loads.append(timed([bench, target, data], env))
            if count_rows(env, target) != args.lines:
                sys.exit("the load left %d rows" % count_rows(env, target))
            if digest(env, target) != floor_digest:
                sys.exit("the load and isql-fb left different registers:\n%s\n%s" % (digest(env, target), floor_digest))
            os.remove(target)
            print("run %d: isql-fb %.2f s (cpu %.2f s)   load %.2f s (cpu %.2f s, peak %.0f MB)   same rows"
                  % (run + 1, floors[-1][0], floors[-1][1], loads[-1][0], loads[-1][1], loads[-1][2]))
        fw, lw = min(f[0] for f in floors), min(u[0] for u in loads)
        fc, lc = min(f[1] for f in floors), min(u[1] for u in loads)
        print("best wall: isql-fb %.2f s   load %.2f s   ratio load/isql-fb %.2f" % (fw, lw, lw / fw))
        print("best cpu:  isql-fb %.2f s   load %.2f s   ratio load/isql-fb %.2f" % (fc, lc, lc / fc))
        peak = max(u[2] for u in loads)
        if args.rss_lines:
            small, _ = write_inputs(folder, args.rss_lines, sixes)
            target = fresh_register(template, folder, "small.fdb", env, None)
            _, _, small_peak = timed([bench, target, small], env)
            os.remove(target)
            print("peak memory: %d lines %.0f MB   %d lines %.0f MB   ratio %.2f"
                  % (args.rss_lines, small_peak, args.lines, peak, peak / small_peak))


if __name__ == "__main__":
    main()
