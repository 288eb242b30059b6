#!/usr/bin/env python3
"""Synthetic operator for the filing benchmarks.

Makes, in a data folder of the build (bench-data/), a working file and a CNES
register that look like an operator's month:

  operadora-<N>.rpsd   a working file made by "lumo-cli criar-banco" and
                       loaded with isql-fb in one transaction: one operator
                       (valid Registro ANS and CNPJ), competence 1 (2024/05,
                       batch 1, the exemption flags set) holding N movements
                       (default 50,000) of the four kinds, competence 2
                       (2024/06) empty for the imports, 15 plans of the five
                       fee-table rows that allow linking, and one provider
                       (with its plan links) behind every alteration,
                       exclusion and linking movement.
  cnes-<R>/MERIDOV-CNES.FDB
                       the CNES register made from its template with R rows
                       (default 400,000); the folder serves as LUMO_HOME.

Movements of kinds I, A and V carry three plan links each; exclusions carry
none (the exclusion file has no plan block). The data passes the validation
rules for most rows: CNPJ/CPF with their check digits, municipality codes of
the template's MUNICIPIO table, company names of several words, the code
letters the rules accept, contract dates after 2003 and before the start of
service, a start date inside the competence, urgency "S" and a payment
number so that every linked plan passes the fee table. On purpose, about one
movement in twenty is wrong: a CNPJ with a bad check digit, a start date
after the competence, or urgency "N" (refused by the fee table). 90% of the
movements carry a CNES; three quarters of those are in the register, with the
register's CNPJ and municipality (one in twenty with another municipality);
the rest give the "not found" warning.

The same model writes the delimited files of the imports (movements and
providers) and the SQL the isql-fb floors run; filing_bench.py uses it.

  bench/operadora_gen.py --build build-valid [--movimentos 50000] [--cnes 400000]
"""
import argparse
import datetime
import hashlib
import os
import random
import shutil
import subprocess
import sys

COMPETENCIA = "202405"
COMPETENCIA_IMPORTACAO = "202406"
ULTIMO_DIA = datetime.date(2024, 5, 31)
REGISTRO_BASE = "41234"
SEED = 2024

WORDS = ["HOSPITAL", "CLINICA", "LABORATORIO", "CENTRO", "SAUDE", "MEDICO", "SÃO", "JOSE", "MARIA",
         "SANTA", "CASA", "MISERICÓRDIA", "ODONTOLOGIA", "IMAGEM", "DIAGNOSTICO", "VIDA", "UNIÃO"]
SUFFIXES = ["LTDA", "S/A", "EIRELI", "ME", "& FILHOS LTDA"]
FIRST_NAMES = ["ANA", "JOÃO", "MARIA", "JOSE", "PAULO", "LUCIA", "CARLOS", "FERNANDA"]
LAST_NAMES = ["SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "COSTA", "ALMEIDA", "CONCEIÇÃO"]

# Plans: (type, code, name, without beneficiaries, hospital, outpatient, dental).
# Rows 1, 2, 3 (SCPA), 4 and 5 of the fee table; none is dental only, which
# no provider may be linked to.
PLANOS = []
for n in range(3):
    PLANOS += [
        ("RPS", "4%08d" % (100 + n), "PLANO HOSPITALAR %d" % n, "N", "S", "S", "N"),
        ("RPS", "4%08d" % (200 + n), "PLANO REFERENCIA SEM BENEFICIARIO %d" % n, "S", "S", "S", "S"),
        ("SCPA", "SCPA-%03d" % n, "PLANO ANTIGO %d" % n, "N", "S", "S", "N"),
        ("RPS", "4%08d" % (400 + n), "PLANO AMBULATORIAL %d" % n, "N", "N", "S", "S"),
        ("RPS", "4%08d" % (500 + n), "PLANO AMBULATORIAL SEM BENEFICIARIO %d" % n, "S", "N", "S", "N"),
    ]

NOSSOS_NUMEROS = ["%017d" % (29000000000000000 + 7919 * k) for k in range(10)]


# --- identifiers -----------------------------------------------------------

def _digit(digits, weights):
    rest = sum(int(d) * w for d, w in zip(digits, weights)) % 11
    return "0" if rest < 2 else str(11 - rest)


def cnpj(base12):
    d1 = _digit(base12, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
    return base12 + d1 + _digit(base12 + d1, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])


def cpf(base9):
    d1 = str((sum(int(d) * w for d, w in zip(base9, range(10, 1, -1))) * 10) % 11 % 10)
    return base9 + d1 + str((sum(int(d) * w for d, w in zip(base9 + d1, range(11, 1, -1))) * 10) % 11 % 10)


def registro_ans(base5):
    return base5 + str((11 - sum(int(d) * w for d, w in zip(base5, [6, 5, 4, 3, 2])) % 11) % 10)


def broken(identifier):
    """The same identifier with its last check digit wrong."""
    return identifier[:-1] + str((int(identifier[-1]) + 1) % 10)


OPERADORA_ID = registro_ans(REGISTRO_BASE)
OPERADORA_CNPJ = cnpj("417329960001")
INTERMEDIARIAS = [registro_ans("%05d" % (31000 + k)) for k in range(5)]


# --- environment -----------------------------------------------------------

class Build:
    """Paths and environment of a build folder (bin/lumo-cli, share/lumo/)."""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.cli = os.path.join(self.folder, "bin", "lumo-cli")
        self.cnes_template = os.path.join(self.folder, "share", "lumo", "MERIDOV-CNES.FDB")
        engine = os.path.join(self.folder, "bin", "firebird")
        for needed in (self.cli, self.cnes_template, os.path.join(engine, "firebird.conf")):
            if not os.path.exists(needed):
                sys.exit("missing %s: build the lumo-cli target first" % needed)
        self.data = os.path.join(self.folder, "bench-data")
        os.makedirs(self.data, exist_ok=True)
        self.forget_data_of_other_templates()
        # A lock folder of the benchmark's own: the engine's start-up lock is
        # shared by every embedded process using the same folder, and one held
        # by another program (a test, the application) would stall a run.
        lock = os.path.join(self.data, "firebird-lock")
        os.makedirs(lock, exist_ok=True)
        self.env = dict(os.environ, FIREBIRD=engine, LUMO_FIREBIRD=engine, FIREBIRD_LOCK=lock)
        self.env.pop("ISC_USER", None)
        self.env.pop("ISC_PASSWORD", None)

    def forget_data_of_other_templates(self):
        """Files made from an older template would be upgraded on every product run: made anew."""
        for template, stale in (("lumo-template.rpsd", lambda name: name.endswith(".rpsd")),
                                ("MERIDOV-CNES.FDB", lambda name: name.startswith("cnes-"))):
            with open(os.path.join(self.folder, "share", "lumo", template), "rb") as f:
                digest = hashlib.sha1(f.read()).hexdigest()
            stamp = os.path.join(self.data, template + ".sha1")
            if os.path.exists(stamp) and open(stamp).read() == digest:
                continue
            for name in os.listdir(self.data):
                path = os.path.join(self.data, name)
                if stale(name):
                    shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
            with open(stamp, "w") as f:
                f.write(digest)

    def isql(self, database, script=None, sql=None, output=None):
        cmd = ["isql-fb", "-q", "-bail", "-ch", "UTF8", "-user", "SYSDBA", database]
        if script:
            cmd += ["-i", script]
        if output:
            cmd += ["-o", output]
        result = subprocess.run(cmd, input=sql, env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("isql-fb failed on %s:\n%s%s" % (database, result.stdout, result.stderr[-4000:]))
        return result.stdout

    def scalar(self, database, sql):
        return int(self.isql(database, sql=sql + "\n").split()[-1])

    def lumo(self, *args, home=None, check=True):
        env = dict(self.env)
        if home:
            env["LUMO_HOME"] = home
        result = subprocess.run([self.cli] + list(args), env=env, capture_output=True, text=True)
        if check and result.returncode != 0:
            sys.exit("lumo-cli %s failed (%d):\n%s%s" % (" ".join(args), result.returncode, result.stdout,
                                                         result.stderr[-4000:]))
        return result


def municipios(build, database):
    out = build.isql(database, sql="SET LIST ON;\nSELECT MUNICIPIO_ID FROM MUNICIPIO WHERE MUNICIPIO_ID > 0 "
                                   "ORDER BY MUNICIPIO_ID;\n")
    codes = [int(line.split()[1]) for line in out.splitlines() if line.startswith("MUNICIPIO_ID")]
    if len(codes) < 5000:
        sys.exit("the template has only %d municipalities" % len(codes))
    return codes


# --- the CNES register -----------------------------------------------------

def cnes_code(k):
    return "%07d" % (2000000 + k)


def cnes_entry(k, munis):
    """Row k of the register: (CNES, CNPJ or None, municipality), a function of k alone so that
    movement sets of any size can hit it."""
    cnpj_value = None if k % 7 == 3 else cnpj("1%011d" % k)
    return cnes_code(k), cnpj_value, munis[(k * 31) % len(munis)]


def cnes_sql_values(k, munis, rng):
    code, cnpj_value, mun = cnes_entry(k, munis)
    name = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 5)))[:60]
    trade = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 3)))[:60]
    y, m, d = rng.randint(2000, 2023), rng.randint(1, 12), rng.randint(1, 28)
    return ("INSERT INTO CNES (CNES, RAZAOSOCIAL, NOMEFANTASIA, CNPJ, MUNICIPIO_ID, UF, DTINCLUSAO, URGENCIA24H, "
            "INCLUSAO_MANUAL) VALUES ('%s', %s, %s, %s, %d, 'SP', DATE '%04d-%02d-%02d', '%s', 'N');\n"
            % (code, q(name), q(trade), q(cnpj_value), mun, y, m, d, "S" if k % 5 == 0 else "N"))


def make_cnes_home(build, rows, munis):
    """A LUMO_HOME folder holding MERIDOV-CNES.FDB with the given rows."""
    home = os.path.join(build.data, "cnes-%d" % rows)
    register = os.path.join(home, "MERIDOV-CNES.FDB")
    if os.path.exists(register):
        ensure_cnpj_index(build, register)
        return home
    os.makedirs(home, exist_ok=True)
    tmp = register + ".tmp"
    shutil.copyfile(build.cnes_template, tmp)
    os.chmod(tmp, 0o644)
    subprocess.run(["gfix", "-user", "SYSDBA", "-write", "async", tmp], env=build.env, check=True)
    script = os.path.join(home, "load.sql")
    rng = random.Random(SEED + 1)
    with open(script, "w", encoding="utf-8", newline="\n") as s:
        s.write("SET NAMES UTF8;\n")
        for k in range(rows):
            s.write(cnes_sql_values(k, munis, rng))
        s.write("COMMIT;\n")
    print("  loading %d CNES rows..." % rows, flush=True)
    build.isql(tmp, script=script)
    os.remove(script)
    subprocess.run(["gfix", "-user", "SYSDBA", "-write", "sync", tmp], env=build.env, check=True)
    ensure_cnpj_index(build, tmp)
    os.rename(tmp, register)
    return home


def ensure_cnpj_index(build, register):
    """The CNPJ index the product's upgrade gives the register, so that the floors read as the product does."""
    if build.scalar(register, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CNES_CNPJ';") == 0:
        build.isql(register, sql="CREATE INDEX IX_CNES_CNPJ ON CNES (CNPJ);\nCOMMIT;\n")


# --- movements -------------------------------------------------------------

def q(value):
    """An SQL literal of the floor scripts (the generator's own values only)."""
    if value is None or value == "":
        return "NULL"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, datetime.date):
        return "DATE '%s'" % value.isoformat()
    return "'" + str(value).replace("'", "''") + "'"


def company_name(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(2, 4))]
    return (" ".join(words) + " " + rng.choice(SUFFIXES))[:60].strip()


def person_name(rng):
    return "%s %s %s" % (rng.choice(FIRST_NAMES), rng.choice(LAST_NAMES), rng.choice(LAST_NAMES))


def random_date(rng, start, end):
    return start + datetime.timedelta(days=rng.randint(0, (end - start).days))


def identity(i, munis, cnes_rows, rng):
    """(CNPJCPF, CNES, municipality) of movement i: unique per i."""
    roll = rng.random()
    if roll < 0.10:                                    # no CNES: identified by the CNPJ/CPF alone
        ident = cnpj("2%011d" % i) if rng.random() < 0.8 else cpf("3%08d" % i)
        return ident, None, munis[(i * 17) % len(munis)]
    if roll < 0.10 + 0.90 * 0.75 and cnes_rows:        # CNES in the register
        k = (i * 7919) % cnes_rows
        code, register_cnpj, mun = cnes_entry(k, munis)
        if rng.random() < 0.05:                        # another municipality: a warning
            mun = munis[(k * 31 + 1) % len(munis)]
        ident = register_cnpj if register_cnpj else cpf("3%08d" % i)
        return ident, code, mun
    ident = cnpj("2%011d" % i) if rng.random() < 0.85 else cpf("3%08d" % i)
    return ident, "%07d" % (9000000 + i % 1000000), munis[(i * 17) % len(munis)]


def provider_data(rng, ident):
    """The provider fields an inclusion or alteration carries."""
    classificacao = rng.choice("123")
    relacao = "P" if rng.random() < 0.3 else "C"
    tipo = None
    intermediaria = None
    contrato = None
    inicio = random_date(rng, datetime.date(2010, 1, 1), ULTIMO_DIA)
    if relacao == "C":
        tipo = "I" if rng.random() < 0.25 else "D"
        if tipo == "I":
            intermediaria = rng.choice(INTERMEDIARIAS)
        contrato = random_date(rng, datetime.date(2004, 1, 1), inicio)
    name = person_name(rng) if len(ident) == 11 else company_name(rng)
    return {
        "CLASSIFICACAO_ID": classificacao, "RAZAOSOCIAL": name, "RELACAOOPERADORA_ID": relacao,
        "TIPOCONTRATUALIZACAO_ID": tipo, "REGISTROANSINTERMEDIARIA": intermediaria,
        "DTCONTRATUALIZACAO": contrato, "DTINICIOPRESTSERVICO": inicio,
        "DISPSERVICO_ID": rng.choice("TP"), "URGENCIAEMERGENCIA": "S",
    }


KINDS = "IAEV"


def make_movements(count, munis, cnes_rows, seed=SEED, first_id=1, identity_offset=0):
    """count movements, kinds in turn I, A, E, V. Each is a dict of MOVIMENTO columns plus
    "planos" (indexes into PLANOS) and "prestador" (the provider row behind A, E and V)."""
    rng = random.Random(seed)
    movements = []
    for n in range(count):
        i = n + identity_offset
        kind = KINDS[n % 4]
        ident, code, mun = identity(i, munis, cnes_rows, rng)
        m = {"MOVIMENTO_ID": first_id + n, "TIPOMOVIMENTO_ID": kind, "CNPJCPF": ident, "CNES": code,
             "MUNICIPIO_ID": mun, "ISENCAOONUS": "N", "EFETIVADO": "N", "ALTERACHAVEATUAL": None,
             "CNPJCPFATUAL": None, "CNESATUAL": None, "MUNICIPIO_IDATUAL": None, "NOSSONUMERO": None,
             "DTULTIMAALTERACAO": ULTIMO_DIA, "PRESTADOR_ID": None}
        for column in ("CLASSIFICACAO_ID", "RAZAOSOCIAL", "RELACAOOPERADORA_ID", "TIPOCONTRATUALIZACAO_ID",
                       "REGISTROANSINTERMEDIARIA", "DTCONTRATUALIZACAO", "DTINICIOPRESTSERVICO",
                       "DISPSERVICO_ID", "URGENCIAEMERGENCIA"):
            m[column] = None
        if kind != "E":
            m["NOSSONUMERO"] = NOSSOS_NUMEROS[n % len(NOSSOS_NUMEROS)]
            m["planos"] = rng.sample(range(len(PLANOS)), 3)
        else:
            m["planos"] = []
        if kind in "IA":
            m.update(provider_data(rng, ident))
        if kind == "A":
            m["ALTERACHAVEATUAL"] = "N"
        # The provider already in the network behind A, E and V.
        if kind in "AEV":
            provider = provider_data(random.Random(seed * 1000003 + i), ident)
            provider.update({"CNPJCPF": ident, "CNES": code, "MUNICIPIO_ID": mun})
            if kind == "A" and rng.random() < 0.10:    # the alteration changes the provider's CNPJ/CPF
                old = cnpj("5%011d" % i) if len(ident) == 14 else cpf("6%08d" % i)
                provider["CNPJCPF"] = old
                m.update({"ALTERACHAVEATUAL": "S", "CNPJCPFATUAL": old, "CNESATUAL": code,
                          "MUNICIPIO_IDATUAL": mun})
            m["prestador"] = provider
        # About one movement in twenty breaks a rule on purpose.
        fault = rng.random()
        if fault < 0.02:
            m["CNPJCPF"] = broken(ident)
        elif fault < 0.035 and kind == "I":
            m["DTINICIOPRESTSERVICO"] = datetime.date(2024, 6, 10)
        elif fault < 0.05 and kind in "IA":
            m["URGENCIAEMERGENCIA"] = "N"
        movements.append(m)
    return movements


MOVIMENTO_COLUMNS = ["MOVIMENTO_ID", "OPERADORACOMPETENCIA_ID", "TIPOMOVIMENTO_ID", "CNPJCPF", "CNES",
                     "MUNICIPIO_ID", "RAZAOSOCIAL", "NOSSONUMERO", "ISENCAOONUS", "CLASSIFICACAO_ID",
                     "RELACAOOPERADORA_ID", "TIPOCONTRATUALIZACAO_ID", "REGISTROANSINTERMEDIARIA",
                     "DTCONTRATUALIZACAO", "DTINICIOPRESTSERVICO", "DISPSERVICO_ID", "URGENCIAEMERGENCIA",
                     "ALTERACHAVEATUAL", "CNPJCPFATUAL", "CNESATUAL", "MUNICIPIO_IDATUAL", "EFETIVADO",
                     "DTULTIMAALTERACAO", "PRESTADOR_ID"]
PRESTADOR_COLUMNS = ["PRESTADOR_ID", "OPERADORA_ID", "CNPJCPF", "CNES", "MUNICIPIO_ID", "CLASSIFICACAO_ID",
                     "RAZAOSOCIAL", "RELACAOOPERADORA_ID", "TIPOCONTRATUALIZACAO_ID", "REGISTROANSINTERMEDIARIA",
                     "DTCONTRATUALIZACAO", "DTINICIOPRESTSERVICO", "DISPSERVICO_ID", "URGENCIAEMERGENCIA",
                     "DTULTIMAALTERACAO"]


def insert(table, columns, row):
    return "INSERT INTO %s (%s) VALUES (%s);\n" % (table, ", ".join(columns),
                                                   ", ".join(q(row.get(c)) for c in columns))


def movement_sql(out, m, competencia_id, plano_ids):
    row = dict(m, OPERADORACOMPETENCIA_ID=competencia_id)
    out.write(insert("MOVIMENTO", MOVIMENTO_COLUMNS, row))
    for p in m["planos"]:
        out.write("INSERT INTO MOVIMENTOVINCULO (MOVIMENTO_ID, PLANO_ID) VALUES (%d, %d);\n"
                  % (m["MOVIMENTO_ID"], plano_ids[p]))


def provider_sql(out, provider, plan_indexes, plano_ids):
    out.write(insert("PRESTADOR", PRESTADOR_COLUMNS, provider))
    for p in plan_indexes:
        out.write("INSERT INTO PRESTADORVINCULO (PRESTADOR_ID, PLANO_ID) VALUES (%d, %d);\n"
                  % (provider["PRESTADOR_ID"], plano_ids[p]))


def plano_ids():
    return [k + 1 for k in range(len(PLANOS))]


def operator_sql(out):
    out.write("INSERT INTO OPERADORA (OPERADORA_ID, CNPJ, NOME) VALUES ('%s', '%s', 'OPERADORA DE BENCHMARK "
              "SAUDE LTDA');\n" % (OPERADORA_ID, OPERADORA_CNPJ))
    for key, competencia in ((1, COMPETENCIA), (2, COMPETENCIA_IMPORTACAO)):
        out.write("INSERT INTO OPERADORACOMPETENCIA (OPERADORACOMPETENCIA_ID, OPERADORA_ID, COMPETENCIA, LOTE, "
                  "ISENCAOONUSINCLUSAO, ISENCAOONUSALTERACAO, ISENCAOONUSVINCULACAO) VALUES "
                  "(%d, '%s', '%s', 1, 'S', 'S', 'S');\n" % (key, OPERADORA_ID, competencia))
    for key, (tipo, codigo, nome, sem, hosp, amb, odonto) in zip(plano_ids(), PLANOS):
        out.write("INSERT INTO PLANO (PLANO_ID, TIPOPLANO_ID, NOME, OPERADORA_ID, CODIGOPLANO, SEMBENEFICIARIO, "
                  "HOSPITALAR, AMBULATORIAL, ODONTOLOGICO, INATIVO) VALUES (%d, '%s', '%s', '%s', '%s', '%s', "
                  "'%s', '%s', '%s', 'N');\n" % (key, tipo, nome, OPERADORA_ID, codigo, sem, hosp, amb, odonto))


def load_working_file(build, path, movements):
    """Operator, competences, plans, providers and the movements of competence 1."""
    ids = plano_ids()
    script = path + ".sql"
    with open(script, "w", encoding="utf-8", newline="\n") as s:
        s.write("SET NAMES UTF8;\n")
        operator_sql(s)
        next_provider = 1
        for m in movements:
            provider = m.get("prestador")
            if provider:
                provider = dict(provider, PRESTADOR_ID=next_provider, OPERADORA_ID=OPERADORA_ID,
                                DTULTIMAALTERACAO=datetime.date(2024, 1, 15))
                m["PRESTADOR_ID"] = next_provider
                next_provider += 1
                provider_sql(s, provider, m["planos"] or [0, 2, 4], ids)
            movement_sql(s, m, 1, ids)
        s.write("COMMIT;\n")
    build.isql(path, script=script)
    os.remove(script)


def make_working_file(build, count, cnes_rows, munis=None):
    """bench-data/operadora-<count>.rpsd (made once) and the movements in it."""
    path = os.path.join(build.data, "operadora-%d.rpsd" % count)
    if munis is None:
        munis = municipios(build, template_copy(build))
    movements = make_movements(count, munis, cnes_rows)
    if not os.path.exists(path):
        tmp = path + ".tmp.rpsd"
        if os.path.exists(tmp):
            os.remove(tmp)
        build.lumo("criar-banco", tmp, home=os.path.join(build.data, "home-criar"))
        subprocess.run(["gfix", "-user", "SYSDBA", "-write", "async", tmp], env=build.env, check=True)
        print("  loading operator with %d movements..." % count, flush=True)
        load_working_file(build, tmp, movements)
        subprocess.run(["gfix", "-user", "SYSDBA", "-write", "sync", tmp], env=build.env, check=True)
        os.rename(tmp, path)
    else:
        # The file holds these movements with providers numbered in order.
        next_provider = 1
        for m in movements:
            if m.get("prestador"):
                m["PRESTADOR_ID"] = next_provider
                next_provider += 1
    return path, movements


def template_copy(build):
    """An empty working file made by the product, for reading its registers."""
    path = os.path.join(build.data, "vazio.rpsd")
    if not os.path.exists(path):
        build.lumo("criar-banco", path, home=os.path.join(build.data, "home-criar"))
    return path


# --- delimited files of the imports ----------------------------------------

def br_date(d):
    return d.strftime("%d/%m/%Y") if d else ""


def text(value):
    return "" if value is None else str(value)


def movement_csv_lines(m):
    """Lines of the movement layout: I 15 fields, A 19, E 4, V 8 (one per plan)."""
    kind = m["TIPOMOVIMENTO_ID"]
    if kind == "E":
        return ["E;%s;%s;%d" % (m["CNPJCPF"], text(m["CNES"]), m["MUNICIPIO_ID"])]
    if kind == "V":
        return ["V;%s;%s;%s;%s;%d;%s;%s" % (text(m["NOSSONUMERO"]), m["ISENCAOONUS"], m["CNPJCPF"],
                                             text(m["CNES"]), m["MUNICIPIO_ID"], PLANOS[p][0], PLANOS[p][1])
                for p in m["planos"]]
    fields = [kind, text(m["NOSSONUMERO"]), m["ISENCAOONUS"], m["CNPJCPF"], text(m["CNES"]), str(m["MUNICIPIO_ID"]),
              m["CLASSIFICACAO_ID"], m["RAZAOSOCIAL"], m["RELACAOOPERADORA_ID"], text(m["TIPOCONTRATUALIZACAO_ID"]),
              text(m["REGISTROANSINTERMEDIARIA"]), br_date(m["DTCONTRATUALIZACAO"]),
              br_date(m["DTINICIOPRESTSERVICO"]), m["DISPSERVICO_ID"], m["URGENCIAEMERGENCIA"]]
    if kind == "A":
        fields += [text(m["ALTERACHAVEATUAL"]), text(m["CNPJCPFATUAL"]), text(m["CNESATUAL"]),
                   text(m["MUNICIPIO_IDATUAL"])]
    return [";".join(fields)]


def csv_movements(lines, munis, cnes_rows, first_id):
    """Movements whose CSV holds about `lines` lines, all passing the rules (an import stores
    nothing when one line fails), with identities apart from competence 1's."""
    movements = []
    total = 0
    batch = make_movements(lines, munis, cnes_rows, seed=SEED + 7, first_id=first_id, identity_offset=10**6)
    for m in batch:
        if m["CNPJCPF"] and not valid_identifier(m["CNPJCPF"]):
            continue
        m["prestador"] = None
        m["PRESTADOR_ID"] = None
        if m["TIPOMOVIMENTO_ID"] in "IA":
            m["planos"] = []                      # the I and A layouts carry no plans
        n = len(movement_csv_lines(m))
        if total + n > lines:
            break
        total += n
        movements.append(m)
    for n, m in enumerate(movements):
        m["MOVIMENTO_ID"] = first_id + n
        if m["TIPOMOVIMENTO_ID"] == "A":
            m["ALTERACHAVEATUAL"] = m["ALTERACHAVEATUAL"] or "N"
    return movements, total


def valid_identifier(ident):
    return ident == (cnpj(ident[:12]) if len(ident) == 14 else cpf(ident[:9]))


def write_movement_csv(path, movements):
    """Without a header line: the import reads the first line as data unless told otherwise."""
    with open(path, "w", encoding="cp1252", newline="") as f:
        for m in movements:
            for line in movement_csv_lines(m):
                f.write(line + "\r\n")


def make_providers(count, munis, links, seed=SEED + 11):
    """count providers that pass the provider rules, each linked to `links` plans."""
    rng = random.Random(seed)
    providers = []
    for n in range(count):
        ident = cnpj("7%011d" % n) if rng.random() < 0.85 else cpf("8%08d" % n)
        p = provider_data(rng, ident)
        p.update({"PRESTADOR_ID": n + 1, "OPERADORA_ID": OPERADORA_ID, "CNPJCPF": ident,
                  "CNES": "%07d" % (5000000 + n) if rng.random() < 0.9 else None,
                  "MUNICIPIO_ID": munis[(n * 13) % len(munis)], "planos": rng.sample(range(len(PLANOS)), links)})
        providers.append(p)
    return providers


def write_provider_file(path, providers):
    """P lines (13 fields) each followed by its V lines (6 fields)."""
    with open(path, "w", encoding="cp1252", newline="") as f:
        for p in providers:
            f.write(";".join(["P", p["CNPJCPF"], text(p["CNES"]), str(p["MUNICIPIO_ID"]), p["CLASSIFICACAO_ID"],
                              p["RAZAOSOCIAL"], p["RELACAOOPERADORA_ID"], text(p["TIPOCONTRATUALIZACAO_ID"]),
                              text(p["REGISTROANSINTERMEDIARIA"]), br_date(p["DTCONTRATUALIZACAO"]),
                              br_date(p["DTINICIOPRESTSERVICO"]), p["DISPSERVICO_ID"], p["URGENCIAEMERGENCIA"]])
                    + "\r\n")
            for k in p["planos"]:
                f.write("V;%s;%s;%d;%s;%s\r\n" % (p["CNPJCPF"], text(p["CNES"]), p["MUNICIPIO_ID"], PLANOS[k][0],
                                                  PLANOS[k][1]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build folder (holds bin/lumo-cli and share/lumo/)")
    parser.add_argument("--movimentos", type=int, default=50000)
    parser.add_argument("--cnes", type=int, default=400000)
    args = parser.parse_args()
    build = Build(args.build)
    munis = municipios(build, template_copy(build))
    home = make_cnes_home(build, args.cnes, munis)
    path, movements = make_working_file(build, args.movimentos, args.cnes, munis)
    print("working file: %s (%d movements, %d links)" % (path, len(movements),
                                                        sum(len(m["planos"]) for m in movements)))
    print("CNES register: %s (%d rows)" % (os.path.join(home, "MERIDOV-CNES.FDB"), args.cnes))


if __name__ == "__main__":
    main()
