#!/usr/bin/env python3
"""Hostile XML against an ordinary file of the same size.

An RPS file whose root element carries 200,000 attributes (about 2.3 MB) is
given to the schema check (lumo-cli validar-xml) and to the movement import
(lumo-cli importar movimento); an ordinary RPS file of the same size (valid
inclusion blocks repeated) goes through the same two commands. The product
refuses the first by its shape before the XML parser compares the
attributes with one another, so its time must stay well under the
ordinary file's (the parser alone took minutes on it before the guard).
The ordinary file is read whole by both commands (the import then refuses
its repeated providers and unknown plans; exit 1 counts as a run): what is
timed is the reading. A run that does not refuse the bomb by its shape
stops the benchmark.

  bench/xml_shape_bench.py --build build [--atributos 200000] [--runs 3]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

HEAD = ('<?xml version="1.0" encoding="UTF-8"?><operadora%s><registroANS>123455</registroANS>'
        '<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao><nossoNumero>321</nossoNumero>'
        '<isencaoOnus>N</isencaoOnus>')
BLOCK = ('<inclusaoPrestador><classificacao>1</classificacao><cnpjCpf>11444777000161</cnpjCpf>'
         '<cnes>7654321</cnes><uf>SP</uf><codigoMunicipioIBGE>355030</codigoMunicipioIBGE>'
         '<razaoSocial>HOSPITAL DO BAIRRO LTDA</razaoSocial><relacaoOperadora>C</relacaoOperadora>'
         '<tipoContratualizacao>D</tipoContratualizacao><registroANSOperadoraIntermediaria>'
         '</registroANSOperadoraIntermediaria><dataContratualizacao>10/02/2020</dataContratualizacao>'
         '<dataInicioPrestacaoServico>01/03/2020</dataInicioPrestacaoServico>'
         '<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>S</urgenciaEmergencia>'
         '<vinculacao><numeroRegistroPlanoVinculacao>467891234</numeroRegistroPlanoVinculacao>'
         '<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao></vinculacao></inclusaoPrestador>')
TAIL = '</solicitacao></operadora>'


def write_files(folder, attributes):
    bomb = (HEAD % "".join(' a%d="x"' % i for i in range(attributes))) + BLOCK + TAIL
    size = len(bomb.encode())
    blocks = max(1, (size - len((HEAD % "") + TAIL)) // len(BLOCK))
    ordinary = (HEAD % "") + BLOCK * blocks + TAIL
    paths = {}
    for name, text in (("bomba.RPI", bomb), ("comum.RPI", ordinary)):
        paths[name] = os.path.join(folder, name)
        with open(paths[name], "w", encoding="utf-8") as f:
            f.write(text)
    return paths


def run(cmd, env, ok=(0, 1)):
    start = time.perf_counter()
    proc = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if proc.returncode not in ok:
        sys.exit("failed (%d): %s\n%s" % (proc.returncode, " ".join(cmd), proc.stderr.decode(errors="replace")))
    return elapsed, proc


def working_file(cli, env, folder):
    db = os.path.join(folder, "bench.rpsd")
    steps = [["criar-banco", db],
             ["--db", db, "operadora", "salvar", "--registro-ans", "123455", "--cnpj", "11222333000181",
              "--nome", "Operadora Bench"],
             ["--db", db, "competencia", "criar", "--registro-ans", "123455", "--competencia", "2024/01",
              "--lote", "1"]]
    for step in steps:
        _, proc = run([cli] + step, env, ok=(0,))
    key = proc.stdout.decode().strip()
    run([cli, "--db", db, "competencia", "selecionar", key], env, ok=(0,))
    return db


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--atributos", type=int, default=200000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    cli = os.path.join(os.path.abspath(args.build), "bin", "lumo-cli")
    schemas = os.path.join(SOURCE, "resources", "xsd")
    with tempfile.TemporaryDirectory(prefix="xml-shape-bench-") as folder:
        env = dict(os.environ, LUMO_HOME=folder)
        paths = write_files(folder, args.atributos)
        db = working_file(cli, env, folder)
        print("files: %s" % ", ".join("%s %.1f MB" % (n, os.path.getsize(p) / 1e6) for n, p in paths.items()))
        commands = {
            "validar-xml": lambda p: [cli, "validar-xml", p, "--schemas", schemas],
            "importar movimento": lambda p: [cli, "--db", db, "importar", "movimento", p],
        }
        for label, command in commands.items():
            best = {}
            for _ in range(args.runs):
                for name, path in paths.items():
                    elapsed, proc = run(command(path), env)
                    best[name] = min(best.get(name, elapsed), elapsed)
                    if name == "bomba.RPI" and "atributos" not in proc.stderr.decode() + proc.stdout.decode():
                        sys.exit("%s did not refuse the bomb by its shape:\n%s" % (label, proc.stderr.decode()))
            print("%-19s bomb %6.2f s   ordinary file of the same size %6.2f s   ratio %.2f"
                  % (label, best["bomba.RPI"], best["comum.RPI"], best["bomba.RPI"] / best["comum.RPI"]))


if __name__ == "__main__":
    main()
