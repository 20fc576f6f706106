// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// Checks each SBOM it is given by CycloneDX's own JSON schema for the version the SBOM
// declares, which allows no field it does not define, and each licence expression in it by
// SPDX's grammar and lists. Prints what is wrong and exits 1 if anything is.
//   node validate.mjs FILE.cdx.json...
import { readFileSync } from 'node:fs';
import { Validation } from '@cyclonedx/cyclonedx-library';
import parseSpdx from 'spdx-expression-parse';

let failed = false;
for (const file of process.argv.slice(2)) {
  const text = readFileSync(file, 'utf-8');
  const bom = JSON.parse(text);
  const errors = await new Validation.JsonStrictValidator(bom.specVersion).validate(text);
  if (errors !== null) {
    console.log(`${file}: not valid CycloneDX ${bom.specVersion}:`);
    console.log(JSON.stringify(errors, null, 2));
    failed = true;
  }
  const components = [bom.metadata?.component, ...(bom.components ?? [])].filter(Boolean);
  // Each bom-ref names one component, and a dependency is between components named so.
  const refs = new Set();
  for (const { name, 'bom-ref': ref } of components) {
    if (ref !== undefined && refs.has(ref)) {
      console.log(`${file}: ${name}: bom-ref ${ref} names another component too`);
      failed = true;
    }
    refs.add(ref);
  }
  for (const { ref, dependsOn } of bom.dependencies ?? []) {
    for (const named of [ref, ...(dependsOn ?? [])].filter((r) => !refs.has(r))) {
      console.log(`${file}: a dependency names ${named}, which no component is`);
      failed = true;
    }
  }
  for (const component of components) {
    for (const { expression } of component.licenses ?? []) {
      if (expression === undefined) continue;
      try {
        parseSpdx(expression);
      } catch (error) {
        console.log(`${file}: ${component.name}: not an SPDX expression: ${expression}`);
        failed = true;
      }
    }
  }
}
process.exit(failed ? 1 : 0);
