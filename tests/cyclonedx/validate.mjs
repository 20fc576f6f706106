// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// Checks each SBOM it is given by CycloneDX's own JSON schema for the version the SBOM
// declares, which allows no field it does not define, and each licence expression in it by
// SPDX's grammar and lists; each purl by packageurl-js, as scanners read it; and that it has
// what the minimum elements of an SBOM ask for. Prints what is wrong and exits 1 if anything
// is.
//   node validate.mjs FILE.cdx.json...
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { PackageURL } from 'packageurl-js';
import { Validation } from '@cyclonedx/cyclonedx-library';
import parseSpdx from 'spdx-expression-parse';

// RFC 9562's name-based UUID (version 5, SHA-1) of `name` in the namespace of URLs.
function uuid5(name) {
  const namespace = Buffer.from('6ba7b8119dad11d180b400c04fd430c8', 'hex');
  const hash = createHash('sha1').update(namespace).update(name).digest().subarray(0, 16);
  hash[6] = (hash[6] & 0x0f) | 0x50;
  hash[8] = (hash[8] & 0x3f) | 0x80;
  const hex = hash.toString('hex');
  const fields = [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20)];
  return [...fields, hex.slice(20)].join('-');
}

let failed = false;
function fault(file, what) {
  console.log(`${file}: ${what}`);
  failed = true;
}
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
  // Who made it, with what and when, and one serial number for one artifact's bytes.
  const artifact = bom.metadata?.component;
  const artifactHash = artifact?.hashes?.find(({ alg }) => alg === 'SHA-256')?.content;
  if (bom.serialNumber !== `urn:uuid:${uuid5(`sha256:${artifactHash}`)}`)
    fault(file, `serialNumber ${bom.serialNumber} is not the UUID of the artifact's hash`);
  if (!/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(bom.metadata?.timestamp ?? ''))
    fault(file, `no time stamp in UTC: ${bom.metadata?.timestamp}`);
  if (!bom.metadata?.authors?.length) fault(file, 'no author');
  if (!bom.metadata?.tools?.components?.length) fault(file, 'no tool');
  if (!bom.metadata?.supplier?.name) fault(file, 'no supplier');
  // Every component has its supplier and a version; what the project built, its hash.
  for (const component of components) {
    if (!component.supplier?.name) fault(file, `${component.name}: no supplier`);
    if (!component.version) fault(file, `${component.name}: no version`);
    if (['file', 'application'].includes(component.type) && !component.hashes?.length)
      fault(file, `${component.name}: no hash`);
  }
  // Each purl as scanners read it: a Debian source package of the operating system the SBOM
  // names, on its release, written as packageurl-js writes it.
  const os = components.find(({ type }) => type === 'operating-system');
  for (const component of components.filter(({ purl }) => purl !== undefined)) {
    let purl;
    try {
      purl = PackageURL.fromString(component.purl);
    } catch (error) {
      fault(file, `${component.name}: not a purl: ${component.purl}: ${error.message}`);
      continue;
    }
    const expected = new PackageURL('deb', os?.name, component.name, component.version, {
      arch: 'source',
      distro: `${os?.name}-${os?.version}`,
    });
    if (os === undefined) fault(file, `${component.purl}: no operating system to be of`);
    else if (JSON.stringify(purl) !== JSON.stringify(expected))
      fault(file, `${component.purl} reads as ${JSON.stringify(purl)}, not ` +
        JSON.stringify(expected));
    else if (component.purl !== expected.toString())
      fault(file, `${component.purl} is not written as ${expected.toString()}`);
  }
  for (const component of components) {
    for (const { expression } of component.licenses ?? []) {
      if (expression === undefined) continue;
      try {
        parseSpdx(expression);
      } catch (error) {
        fault(file, `${component.name}: not an SPDX expression: ${expression}`);
      }
    }
  }
}
process.exit(failed ? 1 : 0);
