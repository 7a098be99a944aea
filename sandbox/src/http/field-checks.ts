import { badRequest } from './api-error.js';
import type { JsonObject } from './json-body.js';

interface TextRule {
  max: number;
  min?: number;
}

/** A required text field: present, a string, not blank, within its length. */
export function requiredText(body: JsonObject, field: string, rule: TextRule): string {
  const value = body[field];
  if (value === undefined || value === null || value === '') throw badRequest(`${field} is required`);
  return checkText(value, field, rule);
}

export function optionalText(body: JsonObject, field: string, rule: TextRule): string | undefined {
  const value = body[field];
  if (value === undefined || value === null || value === '') return undefined;
  return checkText(value, field, rule);
}

function checkText(value: unknown, field: string, rule: TextRule): string {
  if (typeof value !== 'string') throw badRequest(`${field} must be text`);
  if (value.trim() === '') throw badRequest(`${field} is required`);
  if (value.length > rule.max) throw badRequest(`${field} must be at most ${rule.max} characters`);
  if (rule.min !== undefined && value.length < rule.min) {
    throw badRequest(`${field} must be at least ${rule.min} characters`);
  }
  return value;
}

/** Text judged as trimmed: white space around it is dropped before the length counts, and the trimmed text is kept. */
export function requiredTrimmedText(body: JsonObject, field: string, max: number): string {
  const text = optionalTrimmedText(body, field, max);
  if (text === undefined) throw badRequest(`${field} is required`);
  return text;
}

export function optionalTrimmedText(body: JsonObject, field: string, max: number): string | undefined {
  const value = body[field];
  if (value === undefined || value === null) return undefined;
  if (typeof value !== 'string') throw badRequest(`${field} must be text`);
  const text = value.trim();
  if (text === '') return undefined;
  if (text.length > max) throw badRequest(`${field} must be at most ${max} characters`);
  return text;
}

export function requiredTextList(body: JsonObject, field: string, maxItems: number, maxLength: number): string[] {
  const value = body[field];
  if (!Array.isArray(value)) throw badRequest(`${field} must be a list of text`);
  if (value.length > maxItems) throw badRequest(`${field} may hold at most ${maxItems} entries`);
  return value.map((item) => {
    if (typeof item !== 'string' || item.trim() === '') throw badRequest(`${field} must be a list of text`);
    if (item.length > maxLength) throw badRequest(`each entry of ${field} must be at most ${maxLength} characters`);
    return item;
  });
}

export function optionalTextList(body: JsonObject, field: string, maxItems: number, maxLength: number): string[] | undefined {
  const value = body[field];
  if (value === undefined || value === null) return undefined;
  return requiredTextList(body, field, maxItems, maxLength);
}

export function optionalWholeNumber(body: JsonObject, field: string, max: number): number | undefined {
  const value = body[field];
  if (value === undefined || value === null) return undefined;
  if (typeof value !== 'number' || !Number.isInteger(value) || value < 0 || value > max) {
    throw badRequest(`${field} must be a whole number from 0 to ${max}`);
  }
  return value;
}

/** An optional web address: http or https only, so that no script or local address ends up in a link. */
export function optionalWebAddress(body: JsonObject, field: string): string | undefined {
  const value = optionalText(body, field, { max: 2000 });
  if (value !== undefined && !isWebAddress(value)) throw badRequest(`${field} must be an http or https address`);
  return value;
}

export function isWebAddress(value: string): boolean {
  try {
    const url = new URL(value);
    return url.protocol === 'http:' || url.protocol === 'https:';
  } catch {
    return false;
  }
}

const schemePrefix = /^[a-z][a-z0-9+.-]*:/i;

/**
 * An address as people type it: http or https as given, and one without any scheme
 * ("example.com/me") read as https. Anything else (javascript:, file:, mailto: ...) is null.
 */
export function typedWebAddress(value: string): string | null {
  if (schemePrefix.test(value)) return isWebAddress(value) ? value : null;
  const address = `https://${value}`;
  // A bare word is no address; a host with a dot is ("example.com").
  return isWebAddress(address) && new URL(address).hostname.includes('.') ? address : null;
}

const emailPattern = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function requiredEmail(body: JsonObject, field = 'email'): string {
  const email = requiredText(body, field, { max: 254 });
  if (!emailPattern.test(email)) throw badRequest('Please enter a valid email address');
  return email;
}

const guidPattern = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export function isGuid(value: string): boolean {
  return guidPattern.test(value);
}
